// Single items: creating, removing, renaming, copying and moving, each refusing to overwrite.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "module/files/file_manager_core.h"
#include "module/files/file_texts.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/posix_error.h"
#include "platform/files/sandbox_home.h"

namespace {

// Anything at all, a dangling link included.
bool somethingAt(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool isValidName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Whether `folder` is a real folder that `directory` is, or lies inside, links resolved.
bool isFolderOrInside(const std::string& folder, const std::string& directory) {
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    std::error_code failed;
    std::filesystem::path outer = std::filesystem::weakly_canonical(folder, failed);
    if (failed) return false;
    std::filesystem::path inner = std::filesystem::weakly_canonical(directory, failed);
    if (failed) return false;
    auto [outerEnd, innerEnd] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end();
}

}  // namespace

std::string ZNFileManagerCore::sandboxRootPath() const {
    return files::home();
}

bool ZNFileManagerCore::createFolderNamed(const std::string& name, const std::string& parent,
                                          files::Error* error) const {
    std::string target = files::appendingPathComponent(parent, name);
    if (somethingAt(target))
        return files::fail(error, files::kErrorWriteFileExists, zn::fileTexts::kFolderExists);
    return files::createDirectory(target, true, error);
}

bool ZNFileManagerCore::deleteItemAtPath(const std::string& path, files::Error* error) const {
    return files::removeItem(path, error);
}

bool ZNFileManagerCore::renameItemAtPath(const std::string& path, const std::string& name,
                                         files::Error* error) const {
    if (!isValidName(name)) {
        return files::fail(error, files::kErrorWriteUnknown,
                           std::string(zn::fileTexts::kInvalidName) + "：" + files::quotedPath(name));
    }
    return files::moveItem(path, files::appendingPathComponent(files::deletingLastPathComponent(path), name),
                           error);
}

std::string ZNFileManagerCore::uniquePathForName(const std::string& name,
                                                 const std::string& directory) const {
    std::string candidate = files::appendingPathComponent(directory, name);
    if (!somethingAt(candidate)) return candidate;
    const std::string extension = files::pathExtension(name);
    const std::string base = files::deletingPathExtension(name);
    for (long n = 1;; ++n) {
        std::string numbered =
            base + "(" + std::to_string(n) + ")" + (extension.empty() ? "" : "." + extension);
        candidate = files::appendingPathComponent(directory, numbered);
        if (!somethingAt(candidate)) return candidate;
    }
}

bool ZNFileManagerCore::copyItemAtPath(const std::string& path, const std::string& directory,
                                       files::Error* error) const {
    if (isFolderOrInside(path, directory))
        return files::fail(error, files::kErrorWriteUnknown, zn::fileTexts::kIntoItself);
    return files::copyItem(path, uniquePathForName(files::lastPathComponent(path), directory), error);
}

bool ZNFileManagerCore::moveItemAtPath(const std::string& path, const std::string& directory,
                                       files::Error* error) const {
    const std::string name = files::lastPathComponent(path);
    if (files::standardizingPath(files::appendingPathComponent(directory, name)) ==
        files::standardizingPath(path))
        return files::fail(error, files::kErrorWriteUnknown, zn::fileTexts::kSameSourceAndDestination);
    if (isFolderOrInside(path, directory))
        return files::fail(error, files::kErrorWriteUnknown, zn::fileTexts::kIntoItself);
    return files::moveItem(path, uniquePathForName(name, directory), error);
}
