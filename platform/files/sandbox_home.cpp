#include "platform/files/sandbox_home.h"

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/posix_error.h"

namespace files {
namespace {

constexpr std::array kLayout = {"Documents", "Library", "Library/Caches", "Library/Preferences", "tmp"};

std::mutex homeMutex;
std::string homePath;

bool createLayout(const std::string& root, Error* error) {
    if (!createDirectory(root, true, error)) return false;
    for (const char* folder : kLayout) {
        if (!createDirectory(appendingPathComponent(root, folder), true, error)) return false;
    }
    return true;
}

std::string makePrivateHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zn-home-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || !createLayout(pattern, nullptr)) {
        throw std::runtime_error("cannot create a home folder in " + pattern);
    }
    return pattern;
}

}  // namespace

bool setHome(const std::string& path, Error* error) {
    if (!path.starts_with('/')) {
        return fail(error, kErrorWriteUnknown,
                    "The home folder " + quotedPath(path) + " is not an absolute path.");
    }
    std::string root = standardizingPath(path);
    if (!createLayout(root, error)) return false;
    std::lock_guard lock(homeMutex);
    homePath = std::move(root);
    return true;
}

std::string home() {
    std::lock_guard lock(homeMutex);
    if (homePath.empty()) homePath = makePrivateHome();
    return homePath;
}

std::string documentsDirectory() {
    return appendingPathComponent(home(), "Documents");
}
std::string libraryDirectory() {
    return appendingPathComponent(home(), "Library");
}
std::string cachesDirectory() {
    return appendingPathComponent(home(), "Library/Caches");
}
std::string preferencesDirectory() {
    return appendingPathComponent(home(), "Library/Preferences");
}
std::string temporaryDirectory() {
    return appendingPathComponent(home(), "tmp");
}

}  // namespace files
