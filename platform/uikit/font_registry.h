#pragma once
// The process's fonts by family: the system's own, plus those registered at run time (from font files).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uikit {

struct FontFace {
    std::string family;
    std::string name;   // the PostScript name fonts are asked for by
    double weight = 0;  // UIFontWeight scale: 0 regular, 0.4 bold
};

// Adds a face; false when a face of that name is already known (registration is not replacement).
bool registerFontFace(FontFace face);
// Forgets a face registered at run time; the system's faces stay.
bool unregisterFontFace(std::string_view name);
std::optional<FontFace> fontFaceNamed(std::string_view name);
std::vector<std::string> fontFamilyNames();                            // sorted
std::vector<std::string> fontNamesForFamily(std::string_view family);  // in registration order

// The family the system font belongs to, and its face for a weight.
inline constexpr std::string_view kSystemFontFamily = ".AppleSystemUIFont";
FontFace systemFontFace(double weight);

}  // namespace uikit
