// Whole folders: emptying one, replacing one by a copy, and copying one's contents into another.
#include <sys/stat.h>

#include <cerrno>

#include "module/files/file_manager_core.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/posix_error.h"

namespace {

// A trailing "/" would make the system look through a link at the path; without it the path names the link.
std::string withoutTrailingSeparators(const std::string& path) {
    std::size_t end = path.find_last_not_of('/');
    return end == std::string::npos ? path.substr(0, 1) : path.substr(0, end + 1);
}

}  // namespace

bool ZNFileManagerCore::removeContentsAtPath(const std::string& givenPath, files::Error* error) const {
    const std::string path = withoutTrailingSeparators(givenPath);
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return true;
    // A link, even to a folder, is removed itself: emptying never reaches out of the tree.
    if (!S_ISDIR(info.st_mode)) return files::removeItem(path, error);
    std::optional<std::vector<std::string>> names = files::contentsOfDirectory(path, error);
    if (!names) return false;
    for (const std::string& name : *names) {
        if (!files::removeItem(files::appendingPathComponent(path, name), error)) return false;
    }
    return true;
}

bool ZNFileManagerCore::copyDirectory(const std::string& source, const std::string& target,
                                      files::Error* error) const {
    if (!removeContentsAtPath(target, error)) return false;
    files::removeItem(target);
    return files::copyItem(source, target, error);
}

bool ZNFileManagerCore::copyContentsFromDirectory(const std::string& source, const std::string& givenTarget,
                                                  files::Error* error) const {
    const std::string target = withoutTrailingSeparators(givenTarget);
    files::createDirectory(target, true);
    // Emptying a link removes the link itself, and the copies would then have nowhere to go: a target that
    // is not a real folder is refused before anything changes.
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return files::failWithErrno(error, ENOTDIR, files::Access::write,
                                    "Couldn't copy into " + files::quotedPath(target), target);
    }
    if (!removeContentsAtPath(target, error)) return false;
    std::optional<std::vector<std::string>> names = files::contentsOfDirectory(source, error);
    if (!names) return false;
    for (const std::string& name : *names) {
        if (!files::copyItem(files::appendingPathComponent(source, name),
                             files::appendingPathComponent(target, name), error))
            return false;
    }
    return true;
}
