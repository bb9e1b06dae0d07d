// Font file bytes in: read as a font, registered with the process's fonts, found by its names, forgotten
// again. Nothing may crash; a face that reads has a name and a weight on the platform's scale, registers
// once, and is found by its PostScript name and its family.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/uikit/font.h"
#include "platform/uikit/font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<uikit::FontFace> face = uikit::readFontFace({data, size});
    if (!face) return 0;
    if (face->name.empty() || face->family.empty() || face->weight < UIFontWeightUltraLight ||
        face->weight > UIFontWeightBlack)
        abort();
    // A name the system's own faces use is refused, as a second registration of any font is.
    if (!uikit::registerFontFace(*face)) return 0;
    if (uikit::registerFontFace(*face)) abort();
    std::optional<uikit::FontFace> found = uikit::fontFaceNamed(face->name);
    std::vector<std::string> family = uikit::fontNamesForFamily(face->family);
    if (!found || found->family != face->family || std::ranges::find(family, face->name) == family.end())
        abort();
    if (!uikit::unregisterFontFace(face->name)) abort();
    return 0;
}
