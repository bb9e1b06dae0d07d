#pragma once
// Reading a font file's names and weight, as the system's font loader does: TrueType and OpenType (CFF)
// files through FreeType. Bytes that are not a font give nothing.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/uikit/font_registry.h"

namespace uikit {

// The first face of the file: its PostScript name, family and weight (the UIFontWeight scale from the
// OS/2 weight class, or the bold flag where the file has no OS/2 table). Nothing for a file without a
// PostScript name, since fonts are asked for by it.
std::optional<FontFace> readFontFace(std::span<const std::uint8_t> bytes);

}  // namespace uikit
