#include "platform/files/file_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/files/path.h"
#include "platform/files/posix_error.h"
#include "platform/files/posix_io.h"

namespace files {
namespace {

ItemType typeOf(mode_t mode) {
    if (S_ISREG(mode)) return ItemType::regular;
    if (S_ISDIR(mode)) return ItemType::directory;
    if (S_ISLNK(mode)) return ItemType::symbolicLink;
    return ItemType::other;
}

std::chrono::system_clock::time_point timePointOf(const timespec& time) {
    auto sinceEpoch = std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

bool isSymbolicLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// On failure errno says why, as mkdir would.
bool makeDirectoryWithParents(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0) return true;
    if (errno == ENOENT) {
        std::string parent = deletingLastPathComponent(path);
        if (parent.empty() || !makeDirectoryWithParents(parent)) return false;
        if (mkdir(path.c_str(), 0777) == 0) return true;
    }
    int reason = errno;
    // Someone else may have made it meanwhile, which is as good.
    if (reason == EEXIST && directoryExists(path)) return true;
    errno = reason;
    return false;
}

// A name beside the target that no one else picks, so that the target is replaced in one rename.
std::string neighbourName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return appendingPathComponent(deletingLastPathComponent(path),
                                  "." + lastPathComponent(path) + "." + std::to_string(getpid()) + "." +
                                      std::to_string(counter.fetch_add(1)) + ".partial");
}

}  // namespace

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool directoryExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<ItemAttributes> attributesOfItem(const std::string& path, Error* error) {
    struct stat info;
    if (lstat(itemPath(path).c_str(), &info) != 0) {
        failWithErrno(error, errno, Access::read, "Couldn't read the attributes of " + quotedPath(path));
        return std::nullopt;
    }
    return ItemAttributes{typeOf(info.st_mode), static_cast<std::uint64_t>(info.st_size),
                          timePointOf(info.st_mtim), static_cast<mode_t>(info.st_mode & 07777)};
}

std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& path, Error* error) {
    const std::string what = "Couldn't list the folder " + quotedPath(path);
    UniqueFd folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::optional<std::vector<std::string>> names;
    if (folder) names = readDirectory(folder.get());
    if (!names) {
        failWithErrno(error, errno, Access::read, what);
        return std::nullopt;
    }
    std::sort(names->begin(), names->end());
    return names;
}

bool createDirectory(const std::string& path, bool intermediates, Error* error) {
    bool made = intermediates ? makeDirectoryWithParents(path) : mkdir(path.c_str(), 0777) == 0;
    return made ||
           failWithErrno(error, errno, Access::write, "Couldn't create the folder " + quotedPath(path));
}

std::optional<std::string> contentsAtPath(const std::string& path, Error* error) {
    UniqueFd in(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    std::string bytes;
    char chunk[65536];
    ssize_t got = 0;
    while (in && (got = read(in.get(), chunk, sizeof chunk)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    if (!in || got < 0) {
        failWithErrno(error, errno, Access::read, "Couldn't read " + quotedPath(path));
        return std::nullopt;
    }
    return bytes;
}

bool createFile(const std::string& path, std::string_view contents, Error* error) {
    const std::string what = "Couldn't write " + quotedPath(path);
    std::string partial;
    int fd = -1;
    do {
        partial = neighbourName(path);
        fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    UniqueFd out(fd);
    if (!out) return failWithErrno(error, errno, Access::write, what);

    if (writeAll(out.get(), contents) && fdatasync(out.get()) == 0 && out.close() &&
        rename(partial.c_str(), path.c_str()) == 0) {
        return true;
    }
    int reason = errno;
    unlink(partial.c_str());
    return failWithErrno(error, reason, Access::write, what);
}

bool setPosixPermissions(const std::string& path, mode_t permissions, Error* error) {
    const std::string what = "Couldn't set the permissions of " + quotedPath(path);
    if ((permissions & ~mode_t{07777}) != 0) {
        return fail(error, kErrorWriteUnknown,
                    what + ": " + std::to_string(permissions) + " is not a set of permission bits.");
    }
    const std::string item = itemPath(path);
    if (fchmodat(AT_FDCWD, item.c_str(), permissions, AT_SYMLINK_NOFOLLOW) == 0) return true;
    int reason = errno;
    // Linux refuses to change a link's own permissions because it has none that matter.
    if (reason == EOPNOTSUPP && isSymbolicLink(item)) return true;
    return failWithErrno(error, reason, Access::write, what);
}

bool createSymbolicLink(const std::string& path, const std::string& destination, Error* error) {
    return symlink(destination.c_str(), path.c_str()) == 0 ||
           failWithErrno(error, errno, Access::write, "Couldn't create the link " + quotedPath(path));
}

std::optional<std::string> destinationOfSymbolicLink(const std::string& path, Error* error) {
    std::string target(256, '\0');
    for (;;) {
        ssize_t length = readlink(itemPath(path).c_str(), target.data(), target.size());
        if (length < 0) {
            if (errno == EINVAL) {
                fail(error, kErrorReadUnknown, quotedPath(path) + " is not a symbolic link.");
            } else {
                failWithErrno(error, errno, Access::read, "Couldn't read the link " + quotedPath(path));
            }
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

}  // namespace files
