#include "platform/uikit/font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <memory>

#include "platform/uikit/font.h"

namespace uikit {
namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// OS/2 weight classes 100 … 900 on the platform's scale.
double weightOfClass(unsigned weightClass) {
    static constexpr std::array<double, 9> scale = {
        UIFontWeightUltraLight, UIFontWeightThin, UIFontWeightLight, UIFontWeightRegular, UIFontWeightMedium,
        UIFontWeightSemibold,   UIFontWeightBold, UIFontWeightHeavy, UIFontWeightBlack,
    };
    unsigned step = (weightClass + 50) / 100;
    return scale[std::clamp(step, 1u, 9u) - 1];
}

}  // namespace

std::optional<FontFace> readFontFace(std::span<const std::uint8_t> bytes) {
    // A library per read: FreeType libraries are not to be shared between threads without a lock.
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) return std::nullopt;
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Memory_Face(rawLibrary, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &rawFace) != 0)
        return std::nullopt;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    // Only scalable outline fonts: FreeType also opens bitmap and Type 1 files, which are not fonts here.
    if (!FT_IS_SFNT(rawFace) || !FT_IS_SCALABLE(rawFace)) return std::nullopt;
    const char* postScriptName = FT_Get_Postscript_Name(rawFace);
    if (!postScriptName || !*postScriptName) return std::nullopt;
    FontFace read;
    read.name = postScriptName;
    read.family = rawFace->family_name ? rawFace->family_name : postScriptName;
    if (auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(rawFace, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF)
        read.weight = weightOfClass(os2->usWeightClass);
    else
        read.weight = (rawFace->style_flags & FT_STYLE_FLAG_BOLD) ? UIFontWeightBold : UIFontWeightRegular;
    return read;
}

}  // namespace uikit
