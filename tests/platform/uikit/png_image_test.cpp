#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/uikit/image.h"

namespace {

// Every pixel different, with partial alpha, so a swapped channel, a flipped row or premultiplying shows.
uikit::Bitmap gradient(long width, long height) {
    uikit::Bitmap bitmap{width, height, {}};
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            bitmap.rgba.insert(
                bitmap.rgba.end(),
                {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(90 * y),
                 static_cast<std::uint8_t>(7 + x + y), static_cast<std::uint8_t>(60 + 50 * x)});
    return bitmap;
}

objc::Ref<NSData> pngOf(const uikit::Bitmap& bitmap) {
    return UIImagePNGRepresentation(UIImage::withPixels(bitmap));
}

TEST(PNGImages, PixelsSurviveWritingAndReadingBack) {
    auto original = gradient(3, 2);
    auto png = pngOf(original);
    ASSERT_TRUE(png);
    auto read = UIImage::withData(png);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels(), original);
    EXPECT_EQ(read->size(), (CGSize{3, 2}));
    EXPECT_EQ(read->scale(), 1);
}

TEST(PNGImages, AFileNamedForItsScaleGivesPointsAtThatScale) {
    auto dir = std::filesystem::temp_directory_path() / ("png_image_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto png = pngOf(gradient(6, 4));
    struct Case {
        const char* name;
        double scale;
        CGSize points;
    };
    for (const auto& [name, scale, points] : {Case{"icon.png", 1, {6, 4}}, Case{"icon@2x.png", 2, {3, 2}},
                                              Case{"icon@3x.png", 3, {2, 4.0 / 3}}}) {
        SCOPED_TRACE(name);
        std::ofstream(dir / name, std::ios::binary)
            .write(png->view().data(), static_cast<long>(png->length()));
        auto image = UIImage::withContentsOfFile((dir / name).string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), scale);
        EXPECT_EQ(image->size(), points);
        EXPECT_EQ(image->pixels().width, 6);
    }
    EXPECT_FALSE(UIImage::withContentsOfFile((dir / "missing.png").string()));
    std::filesystem::remove_all(dir);
}

TEST(PNGImages, DataThatIsNotAWholePNGGivesNil) {
    auto png = pngOf(gradient(4, 4));
    ASSERT_TRUE(png);
    std::string whole(png->view());
    // The image data's checksum stops a flipped bit; the end marker after it is not needed.
    auto corrupt = whole;
    corrupt[corrupt.size() - 20] ^= 0x10;
    for (const auto& bad : {std::string(), std::string("not an image at all"), whole.substr(0, 8),
                            whole.substr(0, whole.size() / 2), corrupt}) {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(UIImage::withData(NSData::make(bad)));
    }
    EXPECT_FALSE(UIImage::withData(nullptr));
}

TEST(PNGImages, OnlyImagesWithPixelsHaveAPNGRepresentation) {
    EXPECT_FALSE(UIImagePNGRepresentation(UIImage::systemImage("star.fill")));
    EXPECT_FALSE(UIImagePNGRepresentation(UIImage::make(CGSize{10, 10})));
    EXPECT_FALSE(UIImagePNGRepresentation(UIImage::withPixels(uikit::Bitmap{2, 2, {1, 2, 3}})))
        << "too few bytes";
}

}  // namespace
