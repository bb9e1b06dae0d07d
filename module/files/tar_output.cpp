#include "module/files/tar_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/files/posix_io.h"

namespace {
// Large enough that a big file moves in few system calls, small enough to be no burden.
constexpr std::size_t kBufferSize = 1 << 20;
// Smaller files stay in the buffer, which gathers many of them into one write.
constexpr std::uint64_t kKernelCopyMinimum = 256 << 10;
}  // namespace

TarOutput::TarOutput(OwnedFd archive) : archive_(std::move(archive)), buffer_(kBufferSize) {
    struct stat info;
    if (archive_ && fstat(archive_.get(), &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
}

bool TarOutput::fail(std::string path, int posixCode) {
    failure_ = {std::move(path), posixCode};
    return false;
}

bool TarOutput::flush() {
    std::string_view pending(reinterpret_cast<const char*>(buffer_.data()), used_);
    used_ = 0;
    return files::writeAll(archive_.get(), pending) || fail({}, errno);
}

bool TarOutput::write(std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        if (used_ == buffer_.size() && !flush()) return false;
        std::size_t count = std::min(bytes.size(), buffer_.size() - used_);
        std::copy_n(bytes.begin(), count, buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
        used_ += count;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool TarOutput::writeZeros(std::size_t count) {
    static constexpr unsigned char zeros[512] = {};
    for (; count > 0; count -= std::min(count, sizeof zeros)) {
        if (!write(std::span(zeros, std::min(count, sizeof zeros)))) return false;
    }
    return true;
}

bool TarOutput::moveInKernel(int source, std::uint64_t& count) {
    if (count < kKernelCopyMinimum) return true;
    if (!flush()) return false;
    count -= files::copyInKernel(source, archive_.get(), count);
    return true;
}

bool TarOutput::writeFrom(int source, std::uint64_t count) {
    if (!moveInKernel(source, count)) return false;
    while (count > 0) {
        if (used_ == buffer_.size() && !flush()) return false;
        std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer_.size() - used_));
        ssize_t got = read(source, buffer_.data() + used_, room);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        used_ += static_cast<std::size_t>(got);
        count -= static_cast<std::uint64_t>(got);
    }
    return true;
}

bool TarOutput::finish() {
    bool flushed = flush();
    if (!archive_.close() && flushed) return fail({}, errno);
    return flushed;
}

bool TarOutput::finishAndTrim() {
    bool done = flush();
    const off_t end = lseek(archive_.get(), 0, SEEK_CUR);
    if ((end < 0 || ftruncate(archive_.get(), end) != 0) && done) done = fail({}, errno);
    return finish() && done;
}
