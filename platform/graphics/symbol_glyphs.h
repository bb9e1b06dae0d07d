#pragma once
// Symbol images drawn with the icon font: a symbol name ("person.crop.circle.fill") is matched by its
// longest known leading part ("person.crop.circle", then "person.crop", then "person") to one of the
// font's glyphs, named by its ligature.
#include <optional>
#include <string>
#include <string_view>

namespace graphics {

inline constexpr std::string_view kIconFontFamily = "Material Icons";

// The icon font's ligature for a symbol name; nothing for a name it has no glyph for.
std::optional<std::string> iconLigature(std::string_view symbolName);

}  // namespace graphics
