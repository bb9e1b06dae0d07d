#pragma once
// JPEG files to and from straight RGBA pixels, through libjpeg-turbo. Covers downloaded from song services
// are JPEGs.
#include <optional>
#include <span>
#include <vector>

#include "platform/uikit/png_codec.h"

namespace uikit {

// Nothing for data that is not a whole, valid JPEG.
std::optional<Bitmap> decodeJPEG(std::span<const std::uint8_t> data);
// Alpha is dropped; empty for a bitmap whose pixels do not match its size.
std::vector<std::uint8_t> encodeJPEG(const Bitmap& bitmap, int quality = 90);

}  // namespace uikit
