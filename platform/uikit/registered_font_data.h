#pragma once
// The bytes of fonts registered from files at run time, kept for as long as their face stays registered, as
// the system keeps a registered font's data: whatever draws text loads the faces from them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/uikit/font_registry.h"

namespace uikit {

using FontData = std::shared_ptr<const std::vector<std::uint8_t>>;

// registerFontFace for a face read from `data`, which is kept with it.
bool registerFontFile(FontFace face, FontData data);

// Changes whenever a face with data is registered or forgotten; cheap enough to read before every drawing.
std::uint64_t registeredFontDataGeneration();
// The data of every registered face that has some, in registration order, and the generation it belongs to.
struct RegisteredFontData {
    std::uint64_t generation = 0;
    std::vector<FontData> files;
};
RegisteredFontData registeredFontData();

}  // namespace uikit
