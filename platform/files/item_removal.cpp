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

// The work is done on `name` relative to `parentFd`; errors name the entry inside `shownParent` (none for
// the item asked for). `kind` is what the parent's listing said of the entry: only an entry it could not
// tell needs a look of its own.
bool removeEntry(int parentFd, const std::string& name, ListedKind kind, const std::string* shownParent,
                 Error* error) {
    const auto shownPath = [&] { return shownParent ? appendingPathComponent(*shownParent, name) : name; };
    const auto failed = [&](int reason, Access access) {
        return failWithErrno(error, reason, access, "Couldn't remove " + quotedPath(shownPath()));
    };
    bool isFolder = kind == ListedKind::folder;
    if (kind == ListedKind::unknown) {
        struct stat info;
        if (fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return failed(errno, Access::write);
        isFolder = S_ISDIR(info.st_mode);
    }
    if (isFolder) {
        UniqueFd folder(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder) return failed(errno, Access::write);
        std::optional<std::vector<ListedEntry>> children = readDirectoryEntries(folder.get());
        if (!children) return failed(errno, Access::read);
        const std::string shownFolder = shownPath();
        for (const ListedEntry& child : *children)
            if (!removeEntry(folder.get(), child.name, child.kind, &shownFolder, error)) return false;
    }
    if (unlinkat(parentFd, name.c_str(), isFolder ? AT_REMOVEDIR : 0) != 0)
        return failed(errno, Access::write);
    return true;
}

}  // namespace

bool removeItem(const std::string& path, Error* error) {
    const std::string item = itemPath(path);
    return removeEntry(AT_FDCWD, item, ListedKind::unknown, nullptr, error);
}

}  // namespace files
