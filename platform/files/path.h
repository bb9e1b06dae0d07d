#pragma once
// Text paths with the platform's string path rules: "/" separates components, a trailing slash and
// doubled slashes carry no meaning, "/" alone is the root.
#include <string>
#include <string_view>

namespace files {

// "/tmp" + "a" is "/tmp/a"; "/tmp/" + "/a/" is "/tmp/a"; "" + "a" is "a"; "/tmp" + "" is "/tmp".
std::string appendingPathComponent(std::string_view path, std::string_view component);

// "/tmp/a.txt" gives "a.txt", "/tmp/" gives "tmp", "/" gives "/".
std::string lastPathComponent(std::string_view path);

// "/tmp/a.txt" gives "/tmp", "/tmp" gives "/", "a.txt" gives "".
std::string deletingLastPathComponent(std::string_view path);

// The text after the last "." of the last component; a leading dot (".profile") starts no extension.
std::string pathExtension(std::string_view path);

std::string deletingPathExtension(std::string_view path);

// Expands a leading "~" to the sandbox home, drops "." components and doubled and trailing slashes,
// and in an absolute path lets ".." take back the component before it. Done on the text alone:
// links are not resolved.
std::string standardizingPath(std::string_view path);

}  // namespace files
