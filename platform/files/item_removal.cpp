// Recursive removal that works through folder descriptors, so a link met on the way, or swapped in
// meanwhile, is removed itself and never leads out of the tree.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/posix_error.h"
#include "platform/files/posix_io.h"

namespace files {
namespace {

// `shownPath` names the entry in errors; the work is done on `name` relative to `parentFd`.
bool removeEntry(int parentFd, const std::string& name, const std::string& shownPath, Error* error) {
    const std::string what = "Couldn't remove " + quotedPath(shownPath);
    struct stat info;
    if (fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return failWithErrno(error, errno, Access::write, what);
    }
    const bool isFolder = S_ISDIR(info.st_mode);
    if (isFolder) {
        UniqueFd folder(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder) return failWithErrno(error, errno, Access::write, what);
        std::optional<std::vector<std::string>> children = readDirectory(folder.get());
        if (!children) return failWithErrno(error, errno, Access::read, what);
        for (const std::string& child : *children) {
            if (!removeEntry(folder.get(), child, appendingPathComponent(shownPath, child), error))
                return false;
        }
    }
    if (unlinkat(parentFd, name.c_str(), isFolder ? AT_REMOVEDIR : 0) != 0) {
        return failWithErrno(error, errno, Access::write, what);
    }
    return true;
}

}  // namespace

bool removeItem(const std::string& path, Error* error) {
    const std::string item = itemPath(path);
    return removeEntry(AT_FDCWD, item, item, error);
}

}  // namespace files
