#include "platform/files/posix_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace files {

std::string itemPath(const std::string& path) {
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? path : "/";
    return path.substr(0, end + 1);
}

bool UniqueFd::close() {
    if (fd_ < 0) return true;
    return ::close(std::exchange(fd_, -1)) == 0;
}

std::optional<std::vector<ListedEntry>> readDirectoryEntries(int directoryFd) {
    // The stream owns the descriptor it is given; the caller keeps using its own.
    int streamFd = fcntl(directoryFd, F_DUPFD_CLOEXEC, 0);
    if (streamFd < 0) return std::nullopt;
    DIR* stream = fdopendir(streamFd);
    if (!stream) {
        int reason = errno;
        ::close(streamFd);
        errno = reason;
        return std::nullopt;
    }
    rewinddir(stream);
    std::vector<ListedEntry> entries;
    errno = 0;
    while (const dirent* entry = readdir(stream)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({std::string(name), entry->d_type == DT_DIR       ? ListedKind::folder
                                                  : entry->d_type == DT_UNKNOWN ? ListedKind::unknown
                                                                                : ListedKind::other});
        errno = 0;
    }
    int reason = errno;
    closedir(stream);
    if (reason != 0) {
        errno = reason;
        return std::nullopt;
    }
    return entries;
}

std::optional<std::vector<std::string>> readDirectory(int directoryFd) {
    std::optional<std::vector<ListedEntry>> entries = readDirectoryEntries(directoryFd);
    if (!entries) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(entries->size());
    for (ListedEntry& entry : *entries) names.push_back(std::move(entry.name));
    return names;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::uint64_t copyInKernel(int from, int to, std::uint64_t count) {
    // One call moves at most what a signed size holds; the kernel caps it lower still.
    constexpr std::uint64_t kMaxPerCall = 1 << 30;
    std::uint64_t moved = 0;
    while (moved < count) {
        ssize_t got = copy_file_range(from, nullptr, to, nullptr, std::min(count - moved, kMaxPerCall), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        moved += static_cast<std::uint64_t>(got);
    }
    return moved;
}

bool copyData(int from, int to) {
    // Inside the kernel where the file systems allow it (no trip through user space, shared extents on
    // file systems that have them); the plain loop below takes what the kernel refused.
    copyInKernel(from, to, UINT64_MAX);
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return false;
    }
}

}  // namespace files
