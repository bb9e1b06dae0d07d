// Moving and copying items: neither ever replaces what is already at the destination.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/posix_error.h"
#include "platform/files/posix_io.h"

namespace files {
namespace {

// The source's own status when the source is there and the destination is free.
std::optional<struct stat> checkTransfer(const std::string& source, const std::string& destination,
                                         const std::string& what, Error* error) {
    struct stat info;
    if (lstat(source.c_str(), &info) != 0) {
        failWithErrno(error, errno, Access::read, what);
        return std::nullopt;
    }
    struct stat existing;
    if (lstat(destination.c_str(), &existing) == 0) {
        fail(error, kErrorWriteFileExists,
             what + ": an item named " + quotedPath(lastPathComponent(destination)) +
                 " already exists there.");
        return std::nullopt;
    }
    return info;
}

// Whether `path` would land in `folder` or beneath it, links resolved.
bool liesWithin(const std::string& folder, const std::string& path) {
    std::string parent = deletingLastPathComponent(path);
    std::error_code folderFailed;
    std::error_code parentFailed;
    std::filesystem::path base = std::filesystem::canonical(folder, folderFailed);
    std::filesystem::path landing = std::filesystem::canonical(parent.empty() ? "." : parent, parentFailed);
    if (folderFailed || parentFailed) return false;
    auto [baseEnd, landingEnd] = std::mismatch(base.begin(), base.end(), landing.begin(), landing.end());
    return baseEnd == base.end();
}

// Dates are kept where the file system allows; a copy without them is still a whole copy.
void keepDates(const std::string& path, const struct stat& info, int flags) {
    const timespec times[2] = {info.st_atim, info.st_mtim};
    utimensat(AT_FDCWD, path.c_str(), times, flags);
}

bool copyEntry(const std::string& source, const struct stat& info, const std::string& destination,
               Error* error);

bool copyFile(const std::string& source, const struct stat& info, const std::string& destination,
              Error* error) {
    UniqueFd in(open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!in) return failWithErrno(error, errno, Access::read, "Couldn't read " + quotedPath(source));
    UniqueFd out(open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out) return failWithErrno(error, errno, Access::write, "Couldn't create " + quotedPath(destination));

    if (!copyData(in.get(), out.get()) || fchmod(out.get(), info.st_mode & 07777) != 0 || !out.close()) {
        int reason = errno;
        unlink(destination.c_str());
        return failWithErrno(error, reason, Access::write, "Couldn't copy " + quotedPath(source));
    }
    keepDates(destination, info, 0);
    return true;
}

bool copyLink(const std::string& source, const struct stat& info, const std::string& destination,
              Error* error) {
    std::optional<std::string> target = destinationOfSymbolicLink(source, error);
    if (!target || !createSymbolicLink(destination, *target, error)) return false;
    keepDates(destination, info, AT_SYMLINK_NOFOLLOW);
    return true;
}

bool copyChildren(const std::string& source, const std::string& destination, Error* error) {
    std::optional<std::vector<std::string>> names = contentsOfDirectory(source, error);
    if (!names) return false;
    for (const std::string& name : *names) {
        std::string child = appendingPathComponent(source, name);
        struct stat info;
        if (lstat(child.c_str(), &info) != 0) {
            return failWithErrno(error, errno, Access::read, "Couldn't read " + quotedPath(child));
        }
        if (!copyEntry(child, info, appendingPathComponent(destination, name), error)) return false;
    }
    return true;
}

bool copyFolder(const std::string& source, const struct stat& info, const std::string& destination,
                Error* error) {
    // Owner-writable until the children are in, whatever the source's permissions.
    if (mkdir(destination.c_str(), 0700) != 0) {
        return failWithErrno(error, errno, Access::write,
                             "Couldn't create the folder " + quotedPath(destination));
    }
    if (!copyChildren(source, destination, error) ||
        !setPosixPermissions(destination, info.st_mode & 07777, error)) {
        removeItem(destination);
        return false;
    }
    keepDates(destination, info, 0);
    return true;
}

bool copyEntry(const std::string& source, const struct stat& info, const std::string& destination,
               Error* error) {
    if (S_ISREG(info.st_mode)) return copyFile(source, info, destination, error);
    if (S_ISDIR(info.st_mode)) return copyFolder(source, info, destination, error);
    if (S_ISLNK(info.st_mode)) return copyLink(source, info, destination, error);
    return fail(error, kErrorWriteUnknown,
                "Couldn't copy " + quotedPath(source) + ": it is neither a file, a folder nor a link.");
}

}  // namespace

bool copyItem(const std::string& source, const std::string& destination, Error* error) {
    const std::string what = "Couldn't copy " + quotedPath(source) + " to " + quotedPath(destination);
    const std::string from = itemPath(source);
    const std::string to = itemPath(destination);
    std::optional<struct stat> info = checkTransfer(from, to, what, error);
    if (!info) return false;
    if (S_ISDIR(info->st_mode) && liesWithin(from, to)) {
        return fail(error, kErrorWriteUnknown, what + ": a folder cannot be copied into itself.");
    }
    return copyEntry(from, *info, to, error);
}

bool moveItem(const std::string& source, const std::string& destination, Error* error) {
    const std::string what = "Couldn't move " + quotedPath(source) + " to " + quotedPath(destination);
    const std::string from = itemPath(source);
    const std::string to = itemPath(destination);
    if (!checkTransfer(from, to, what, error)) return false;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // A file system without no-replace renames gets a plain one; the check above already found the
    // destination free.
    if (errno == EINVAL && rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno == EXDEV) return copyItem(from, to, error) && removeItem(from, error);
    return failWithErrno(error, errno, Access::write, what);
}

}  // namespace files
