#include "platform/uikit/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace uikit {
namespace {

constexpr std::size_t kMaxPixelBytes = std::size_t{1} << 28;

// libjpeg reports a fatal error by calling error_exit, which must not return: jump back to the caller.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1);
}
void quiet(j_common_ptr, int) {}

}  // namespace

std::optional<Bitmap> decodeJPEG(std::span<const std::uint8_t> data) {
    if (data.size() < 4) return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.emit_message = quiet;
    Bitmap bitmap;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t bytes = std::size_t{info.output_width} * info.output_height * 4;
    if (bytes > kMaxPixelBytes) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    bitmap.width = info.output_width;
    bitmap.height = info.output_height;
    bitmap.rgba.resize(bytes);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap.rgba.data() + std::size_t{info.output_scanline} * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return bitmap;
}

std::vector<std::uint8_t> encodeJPEG(const Bitmap& bitmap, int quality) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.rgba.size() != static_cast<std::size_t>(bitmap.width * bitmap.height * 4))
        return {};
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(bitmap.width);
    info.image_height = static_cast<JDIMENSION>(bitmap.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row =
            const_cast<JSAMPLE*>(bitmap.rgba.data() + std::size_t{info.next_scanline} * bitmap.width * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace uikit
