#include "module/files/kept_out_tree.h"

#include <sys/stat.h>

#include "platform/files/file_manager.h"
#include "platform/files/path.h"

namespace zn::archives {
namespace {

struct Split {
    std::string first, rest;
};
Split splitFirst(const std::string& relative) {
    std::size_t slash = relative.find('/');
    if (slash == std::string::npos) return {relative, {}};
    return {relative.substr(0, slash), relative.substr(slash + 1)};
}

bool isRealFolder(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string relativeBeneath(const std::string& inner, const std::string& outer) {
    if (outer.empty() || inner.size() <= outer.size() + 1 || inner.compare(0, outer.size(), outer) != 0 ||
        inner[outer.size()] != '/')
        return {};
    return inner.substr(outer.size() + 1);
}

bool copyContentsExcept(const std::string& source, const std::string& target, const std::string& keptOut,
                        files::Error* error) {
    std::optional<std::vector<std::string>> names = files::contentsOfDirectory(source, error);
    if (!names) return false;
    const Split kept = splitFirst(keptOut);
    for (const std::string& name : *names) {
        const std::string from = files::appendingPathComponent(source, name);
        const std::string to = files::appendingPathComponent(target, name);
        if (name != kept.first || !isRealFolder(from)) {
            if (!files::copyItem(from, to, error)) return false;
        } else if (!kept.rest.empty()) {
            if (!isRealFolder(to) && !files::createDirectory(to, false, error)) return false;
            if (!copyContentsExcept(from, to, kept.rest, error)) return false;
        }
    }
    return true;
}

bool removeContentsExcept(const std::string& folder, const std::string& keptOut, files::Error* error) {
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0) return true;
    std::optional<std::vector<std::string>> names = files::contentsOfDirectory(folder, error);
    if (!names) return false;
    const Split kept = splitFirst(keptOut);
    for (const std::string& name : *names) {
        const std::string path = files::appendingPathComponent(folder, name);
        if (name != kept.first || !isRealFolder(path)) {
            if (!files::removeItem(path, error)) return false;
        } else if (!kept.rest.empty()) {
            if (!removeContentsExcept(path, kept.rest, error)) return false;
        }
    }
    return true;
}

}  // namespace zn::archives
