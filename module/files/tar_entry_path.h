#pragma once
// Names of entries: the name an item is given when packed, and the place an entry's name may land when
// unpacked, refused whenever it could reach outside the destination folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tar {

// Empty and "." components and a trailing "/" dropped; an absolute path stays absolute.
std::string normalizedPath(std::string_view path);

// The item's path with the base path taken off its front and then one leading "/"; "." when nothing is left.
std::string entryName(std::string_view itemPath, std::string_view basePath);

// The full path at which the entry `name` unpacks into `destination`, or nothing when the name is empty
// or blank, absolute, holds a NUL, or has a ".." or "~" component, and always for an empty destination.
// Backslashes count as "/".
std::optional<std::string> secureDestinationPath(std::string_view name, std::string_view destination);

// The components of `path` below `root` (as `secureDestinationPath` gives it for that root).
std::vector<std::string> componentsBelow(std::string_view root, std::string_view path);

}  // namespace tar
