// Fonts read from real font files (Debian's font packages, installed by the setup script), registered for
// the process and then found by name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/uikit/font.h"
#include "platform/uikit/font_file.h"
#include "platform/uikit/graphics_font.h"

namespace {

constexpr const char* kTrueTypeFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kCffFile = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";

std::string bytesOf(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::span<const std::uint8_t> spanOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

TEST(FontFiles, ReadNamesAndWeightOfTrueTypeAndCffFiles) {
    struct Case {
        const char* path;
        const char* postScriptName;
        const char* family;
        double weight;
    };
    for (const Case& c : {Case{kTrueTypeFile, "DejaVuSans-Bold", "DejaVu Sans", UIFontWeightBold},
                          Case{kCffFile, "Cantarell-Regular", "Cantarell", UIFontWeightRegular}}) {
        std::string bytes = bytesOf(c.path);
        ASSERT_FALSE(bytes.empty()) << c.path << " missing: run scripts/setup.sh";
        std::optional<uikit::FontFace> face = uikit::readFontFace(spanOf(bytes));
        ASSERT_TRUE(face) << c.path;
        EXPECT_EQ(face->name, c.postScriptName);
        EXPECT_EQ(face->family, c.family);
        EXPECT_DOUBLE_EQ(face->weight, c.weight);
    }
}

TEST(FontFiles, RefuseWhatIsNoFont) {
    std::string font = bytesOf(kTrueTypeFile);
    const std::string notFonts[] = {"", "garbage bytes named .ttf", std::string(4096, '\0'),
                                    font.substr(0, 100),
                                    std::string("\x00\x01\x00\x00", 4) + std::string(60, '\x7f')};
    for (const std::string& bytes : notFonts) {
        EXPECT_FALSE(uikit::readFontFace(spanOf(bytes))) << bytes.size() << " bytes";
        EXPECT_FALSE(CGFont::make(NSData::make(bytes).get()));
    }
}

TEST(FontFiles, ARegisteredFontIsFoundByPostScriptAndFamilyNameOnce) {
    EXPECT_FALSE(UIFont::named("Cantarell-Regular", 12));
    objc::Ref<CGFont> font = CGFont::make(NSData::make(bytesOf(kCffFile)).get());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->postScriptName()->utf8(), "Cantarell-Regular");
    objc::Ref<NSError> error;
    ASSERT_TRUE(CTFontManagerRegisterGraphicsFont(font.get(), &error));
    EXPECT_FALSE(error);

    for (const char* name : {"Cantarell-Regular", "Cantarell"}) {
        objc::Ref<UIFont> found = UIFont::named(name, 21);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->fontName(), "Cantarell-Regular");
        EXPECT_EQ(found->familyName(), "Cantarell");
        EXPECT_EQ(found->pointSize(), 21);
    }

    objc::Ref<CGFont> again = CGFont::make(NSData::make(bytesOf(kCffFile)).get());
    EXPECT_FALSE(CTFontManagerRegisterGraphicsFont(again.get(), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain()->utf8(), kCTFontManagerErrorDomain);
    EXPECT_EQ(error->code(), kCTFontManagerErrorAlreadyRegistered);
}

}  // namespace
