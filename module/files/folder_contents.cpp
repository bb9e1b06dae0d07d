// Whole folders: emptying one, replacing one by a copy, and copying one's contents into another.
#include <sys/stat.h>

#include "module/files/file_manager_core.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"

bool ZNFileManagerCore::removeContentsAtPath(const std::string& path, files::Error* error) const {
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

bool ZNFileManagerCore::copyContentsFromDirectory(const std::string& source, const std::string& target,
                                                  files::Error* error) const {
    files::createDirectory(target, true);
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
