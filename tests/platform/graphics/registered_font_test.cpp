// A font registered from a file's bytes is drawn by its own family, not by a fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/graphics/image_renderer.h"
#include "platform/graphics/text_drawing.h"
#include "platform/uikit/graphics_font.h"

namespace {

constexpr const char* kSerifFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// DejaVu Serif under a name no font on the machine has: its names rewritten in place (ASCII and UTF-16BE),
// same length, so the glyphs are DejaVu Serif's and only a registration can make fontconfig find them.
std::vector<std::uint8_t> renamedSerif() {
    std::ifstream in(kSerifFile, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto replaceAll = [&](std::string from, std::string to) {
        for (auto at = bytes.begin();
             (at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end();)
            at = std::copy(to.begin(), to.end(), at);
    };
    auto utf16 = [](std::string ascii) {
        std::string wide;
        for (char c : ascii) wide += {'\0', c};
        return wide;
    };
    replaceAll("DejaVu", "Zntest");
    replaceAll(utf16("DejaVu"), utf16("Zntest"));
    return bytes;
}

uikit::Bitmap drawnIn(const char* family) {
    auto format = UIGraphicsImageRendererFormat::preferred();
    format->setScale(1);
    return UIGraphicsImageRenderer::make({160, 60}, format.get())
        ->image(Block<void(objc::Object*)>::make([family](objc::Object*) {
                    graphics::drawTextInFamily(UIGraphicsGetCurrentContext()->cairo(), "Rag 42", family, 40,
                                               {0, 0, 0, 1}, {{0, 0}, {160, 60}});
                }).get())
        ->pixels();
}

TEST(RegisteredFont, DrawsByItsFamilyOnceRegistered) {
    const auto bytes = renamedSerif();
    ASSERT_GT(bytes.size(), 1000u) << kSerifFile;
    const uikit::Bitmap serif = drawnIn("DejaVu Serif");
    EXPECT_NE(drawnIn("Zntest Serif"), serif) << "an unknown family falls back to another face";

    auto font = CGFont::make(NSData::make(bytes).get());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face().family, "Zntest Serif");
    ASSERT_TRUE(CTFontManagerRegisterGraphicsFont(font.get()));
    EXPECT_EQ(drawnIn("Zntest Serif"), serif);

    ASSERT_TRUE(uikit::unregisterFontFace(font->face().name));
    EXPECT_NE(drawnIn("Zntest Serif"), serif) << "a forgotten font is no longer drawn";
}

}  // namespace
