#pragma once
// PNG files to and from straight RGBA pixels, through libpng.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace uikit {

// Rows top to bottom, four bytes a pixel (red, green, blue, alpha), not premultiplied.
struct Bitmap {
    long width = 0;
    long height = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const Bitmap&) const = default;
};

// Nothing for data that is not a whole, valid PNG.
std::optional<Bitmap> decodePNG(std::span<const std::uint8_t> data);
// Empty for a bitmap whose pixels do not match its size.
std::vector<std::uint8_t> encodePNG(const Bitmap& bitmap);

}  // namespace uikit
