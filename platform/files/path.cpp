#include "platform/files/path.h"

#include <optional>
#include <vector>

#include "platform/files/sandbox_home.h"

namespace files {
namespace {

std::string fixingSlashes(std::string_view path) {
    std::string fixed;
    fixed.reserve(path.size());
    for (char c : path) {
        if (c == '/' && !fixed.empty() && fixed.back() == '/') continue;
        fixed += c;
    }
    if (fixed.size() > 1 && fixed.back() == '/') fixed.pop_back();
    return fixed;
}

// `fixed` has no trailing slash unless it is the root.
std::size_t startOfLastComponent(std::string_view fixed) {
    std::size_t slash = fixed.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Where the extension of `fixed` starts, after its dot. A hidden file's leading dot and the
// component ".." start none.
std::optional<std::size_t> startOfExtension(std::string_view fixed) {
    std::size_t component = startOfLastComponent(fixed);
    std::size_t dot = fixed.rfind('.');
    if (dot == std::string_view::npos || dot <= component) return std::nullopt;
    if (fixed.substr(component) == "..") return std::nullopt;
    return dot + 1;
}

}  // namespace

std::string appendingPathComponent(std::string_view path, std::string_view component) {
    if (path.empty()) return fixingSlashes(component);
    if (component.empty()) return fixingSlashes(path);
    std::string joined(path);
    joined += '/';
    joined += component;
    return fixingSlashes(joined);
}

std::string lastPathComponent(std::string_view path) {
    std::string fixed = fixingSlashes(path);
    if (fixed.size() <= 1) return fixed;
    return fixed.substr(startOfLastComponent(fixed));
}

std::string deletingLastPathComponent(std::string_view path) {
    std::string fixed = fixingSlashes(path);
    if (fixed.empty() || fixed == "/") return fixed;
    std::size_t start = startOfLastComponent(fixed);
    if (start == 0) return "";
    if (start == 1) return "/";
    return fixed.substr(0, start - 1);
}

std::string pathExtension(std::string_view path) {
    std::string fixed = fixingSlashes(path);
    std::optional<std::size_t> start = startOfExtension(fixed);
    return start ? fixed.substr(*start) : "";
}

std::string deletingPathExtension(std::string_view path) {
    std::string fixed = fixingSlashes(path);
    std::optional<std::size_t> start = startOfExtension(fixed);
    return start ? fixed.substr(0, *start - 1) : fixed;
}

std::string standardizingPath(std::string_view path) {
    std::string expanded(path);
    if (path == "~" || path.starts_with("~/")) expanded = home() + std::string(path.substr(1));

    const bool absolute = expanded.starts_with('/');
    std::vector<std::string_view> kept;
    std::string_view rest = expanded;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view component = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (component.empty() || component == ".") continue;
        // Above the root there is only the root; a relative path cannot know what ".." leaves.
        if (component == ".." && absolute) {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(component);
    }

    std::string result = absolute ? "/" : "";
    for (std::string_view component : kept) {
        if (!result.empty() && result.back() != '/') result += '/';
        result += component;
    }
    if (result.empty() && !expanded.empty()) return ".";
    return result;
}

}  // namespace files
