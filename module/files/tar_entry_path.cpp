#include "module/files/tar_entry_path.h"

#include <algorithm>

#include "platform/text/trim.h"

namespace tar {
namespace {

std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        std::size_t slash = path.find('/', start);
        parts.emplace_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

}  // namespace

std::string normalizedPath(std::string_view path) {
    std::string result = path.starts_with('/') ? "/" : "";
    for (const std::string& part : components(path)) {
        if (part.empty() || part == ".") continue;
        if (!result.empty() && result.back() != '/') result += '/';
        result += part;
    }
    return result;
}

std::string entryName(std::string_view itemPath, std::string_view basePath) {
    std::string_view name = itemPath.starts_with(basePath) ? itemPath.substr(basePath.size()) : itemPath;
    if (name.starts_with('/')) name.remove_prefix(1);
    return name.empty() ? "." : std::string(name);
}

std::optional<std::string> secureDestinationPath(std::string_view name, std::string_view destination) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::string slashed(name);
    std::ranges::replace(slashed, '\\', '/');
    std::string_view trimmed = text::trimWhitespaceAndNewlines(slashed);
    if (trimmed.empty() || trimmed.starts_with('/')) return std::nullopt;
    std::vector<std::string> parts = components(trimmed);
    if (std::ranges::any_of(parts, [](const std::string& part) { return part == ".." || part == "~"; }))
        return std::nullopt;

    std::string root = normalizedPath(destination);
    // An empty root would turn every name into an absolute path.
    if (root.empty()) return std::nullopt;
    std::string candidate = normalizedPath(root + "/" + std::string(trimmed));
    std::string inside = root.ends_with('/') ? root : root + "/";
    if (candidate == root || candidate.starts_with(inside)) return candidate;
    return std::nullopt;
}

std::vector<std::string> componentsBelow(std::string_view root, std::string_view path) {
    std::string_view rest = path.substr(std::min(root.size(), path.size()));
    std::vector<std::string> parts = components(rest);
    std::erase(parts, std::string());
    return parts;
}

}  // namespace tar
