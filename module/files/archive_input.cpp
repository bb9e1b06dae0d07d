#include "module/files/archive_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/files/posix_io.h"

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
}  // namespace

ArchiveInput::ArchiveInput(OwnedFd archive) : archive_(std::move(archive)), buffer_(kBufferSize) {}

bool ArchiveInput::fill() {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    end_ -= begin_;
    begin_ = 0;
    for (;;) {
        ssize_t got = read(archive_.get(), buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        end_ += static_cast<std::size_t>(got);
        return true;
    }
}

bool ArchiveInput::readBlock(tar::Block& block) {
    while (available() < block.size()) {
        if (!fill()) return false;
    }
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), block.size(), block.begin());
    begin_ += block.size();
    return true;
}

bool ArchiveInput::copyTo(int out, std::uint64_t count) {
    if (!writeBuffered(out, count)) return false;
    // Past what is buffered, the kernel moves the data from archive to file without copying it through this
    // process; whatever it leaves goes through the buffer.
    count -= files::copyInKernel(archive_.get(), out, count);
    while (count > 0) {
        if (!fill() || !writeBuffered(out, count)) return false;
    }
    return true;
}

bool ArchiveInput::writeBuffered(int out, std::uint64_t& count) {
    std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, available()));
    std::string_view data(reinterpret_cast<const char*>(buffer_.data() + begin_), chunk);
    if (!files::writeAll(out, data)) return false;
    begin_ += chunk;
    count -= chunk;
    return true;
}

void ArchiveInput::skip(std::uint64_t count) {
    std::size_t buffered = static_cast<std::size_t>(std::min<std::uint64_t>(count, available()));
    begin_ += buffered;
    count -= buffered;
    if (count == 0) return;
    if (lseek(archive_.get(), static_cast<off_t>(std::min<std::uint64_t>(count, INT64_MAX)), SEEK_CUR) >= 0)
        return;
    // Not seekable: read past it instead.
    while (count > 0 && fill()) {
        buffered = static_cast<std::size_t>(std::min<std::uint64_t>(count, available()));
        begin_ += buffered;
        count -= buffered;
    }
}
