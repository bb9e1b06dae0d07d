#include "platform/uikit/png_codec.h"

#include <png.h>

namespace uikit {

namespace {

// A corrupt header may claim any size; nothing a screen shows is near this.
constexpr std::size_t kMaxPixelBytes = std::size_t{1} << 28;

// Frees libpng's state however the conversion ends.
struct PNGImage {
    png_image image{};
    PNGImage() { image.version = PNG_IMAGE_VERSION; }
    ~PNGImage() { png_image_free(&image); }
    PNGImage(const PNGImage&) = delete;
    PNGImage& operator=(const PNGImage&) = delete;
};

}  // namespace

std::optional<Bitmap> decodePNG(std::span<const std::uint8_t> data) {
    if (data.empty()) return std::nullopt;
    PNGImage png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) return std::nullopt;
    png.image.format = PNG_FORMAT_RGBA;
    auto bytes = std::size_t{png.image.width} * png.image.height * 4;
    if (bytes > kMaxPixelBytes) return std::nullopt;
    Bitmap bitmap{png.image.width, png.image.height, std::vector<std::uint8_t>(bytes)};
    if (!png_image_finish_read(&png.image, nullptr, bitmap.rgba.data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

std::vector<std::uint8_t> encodePNG(const Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.rgba.size() != static_cast<std::size_t>(bitmap.width * bitmap.height * 4))
        return {};
    PNGImage png;
    png.image.width = static_cast<png_uint_32>(bitmap.width);
    png.image.height = static_cast<png_uint_32>(bitmap.height);
    png.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png.image, size, 0, bitmap.rgba.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, bitmap.rgba.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

}  // namespace uikit
