#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/color.h"
#include "platform/uikit/font.h"
#include "platform/uikit/text_metrics.h"

namespace {

class Appearance : public testing::Test {
protected:
    void TearDown() override { uikit::setCurrentInterfaceStyle(UIUserInterfaceStyle::light); }
};

TEST_F(Appearance, SystemColoursFollowTheInterfaceStyle) {
    auto label = objc::send<objc::Ref<UIColor>>(UIColor::staticClass(), "labelColor");
    auto background = UIColor::named("systemBackgroundColor");
    EXPECT_EQ(label->rgba(), (RGBAColor{0, 0, 0, 1}));
    EXPECT_EQ(background->rgba(), (RGBAColor{1, 1, 1, 1}));
    uikit::setCurrentInterfaceStyle(UIUserInterfaceStyle::dark);
    EXPECT_EQ(label->rgba(), (RGBAColor{1, 1, 1, 1}));
    EXPECT_EQ(background->rgba(), (RGBAColor{0, 0, 0, 1}));
    EXPECT_FALSE(UIColor::named("redColor")->isDynamic());
    EXPECT_FALSE(UIColor::named("noSuchColor"));
}

TEST_F(Appearance, ThePaletteHasBrownAndCyan) {
    EXPECT_EQ(objc::send<objc::Ref<UIColor>>(UIColor::staticClass(), "brownColor")->rgba(),
              (RGBAColor{0.6, 0.4, 0.2, 1}));
    EXPECT_EQ(objc::send<objc::Ref<UIColor>>(UIColor::staticClass(), "cyanColor")->rgba(),
              (RGBAColor{0, 1, 1, 1}));
    EXPECT_FALSE(UIColor::named("cyanColor")->isDynamic());
}

TEST_F(Appearance, AlphaReplacementKeepsBothStyles) {
    auto blue = UIColor::named("systemBlueColor")->withAlpha(0.5);
    EXPECT_EQ(blue->resolved(UIUserInterfaceStyle::light).alpha, 0.5);
    EXPECT_EQ(blue->resolved(UIUserInterfaceStyle::dark).alpha, 0.5);
    EXPECT_NE(blue->resolved(UIUserInterfaceStyle::light), blue->resolved(UIUserInterfaceStyle::dark));
}

TEST_F(Appearance, ColoursAreMadeAndComparedThroughTheRuntime) {
    auto made = objc::send<objc::Ref<UIColor>>(UIColor::staticClass(), "colorWithRed:green:blue:alpha:", 1.5,
                                               0.25, -1.0, 1.0);
    EXPECT_EQ(made->rgba(), (RGBAColor{1, 0.25, 0, 1})) << "components are clamped";
    auto grey = objc::send<objc::Ref<UIColor>>(UIColor::staticClass(), "colorWithWhite:alpha:", 0.5, 0.2);
    EXPECT_EQ(grey->rgba(), (RGBAColor{0.5, 0.5, 0.5, 0.2}));
    EXPECT_TRUE(objc::send<bool>(grey.get(), "isEqual:", UIColor::white(0.5, 0.2).get()));
    EXPECT_FALSE(objc::send<bool>(grey.get(), "isEqual:", UIColor::white(0.5).get()));
}

TEST_F(Appearance, ComponentsAreWrittenIntoTheCallersSlots) {
    auto orange = objc::send<objc::Ref<>(double, double, double, double)>(
        UIColor::staticClass(), "colorWithRed:green:blue:alpha:", 1.0, 0.5, 0.0, 0.8);
    double r = -1, g = -1, b = -1, a = -1;
    EXPECT_TRUE((objc::send<bool(double*, double*, double*, double*)>(orange, "getRed:green:blue:alpha:", &r,
                                                                      &g, &b, &a)));
    EXPECT_EQ((std::vector<double>{r, g, b, a}), (std::vector<double>{1.0, 0.5, 0.0, 0.8}));
    EXPECT_TRUE((objc::send<bool(double*, double*, double*, double*)>(
        orange, "getRed:green:blue:alpha:", nullptr, nullptr, nullptr, &a)))
        << "a slot may be nil";

    double white = -1;
    EXPECT_FALSE((objc::send<bool(double*, double*)>(orange, "getWhite:alpha:", &white, &a)));
    EXPECT_EQ(white, -1) << "a colour has no white level";
    auto grey =
        objc::send<objc::Ref<>(double, double)>(UIColor::staticClass(), "colorWithWhite:alpha:", 0.25, 1.0);
    EXPECT_TRUE((objc::send<bool(double*, double*)>(grey, "getWhite:alpha:", &white, &a)));
    EXPECT_EQ(white, 0.25);
    EXPECT_EQ(
        *objc::methodTypes(objc::getInstanceMethod(UIColor::staticClass(), objc::sel("getWhite:alpha:"))),
        "B@:^d^d");
}

TEST_F(Appearance, FontsComeFromTheRegistryByNameWeightAndFamily) {
    EXPECT_EQ(UIFont::systemFont(17)->pointSize(), 17);
    EXPECT_FALSE(UIFont::systemFont(17)->isBold());
    EXPECT_TRUE(UIFont::boldSystemFont(17)->isBold());
    EXPECT_EQ(UIFont::systemFont(12, UIFontWeightSemibold)->weight(), UIFontWeightSemibold);
    EXPECT_EQ(UIFont::systemFont(12, 0.25)->weight(), UIFontWeightMedium)
        << "the nearest weight the family has";
    auto helvetica = UIFont::named("Helvetica-Bold", 20);
    ASSERT_TRUE(helvetica);
    EXPECT_EQ(helvetica->familyName(), "Helvetica");
    EXPECT_EQ(helvetica->withSize(9)->pointSize(), 9);
    EXPECT_FALSE(UIFont::named("NoSuchFont", 20));
}

TEST_F(Appearance, RegisteredFacesJoinTheirFamily) {
    ASSERT_TRUE(uikit::registerFontFace({"Zephyr Sans", "ZephyrSans-Regular", 0}));
    EXPECT_FALSE(uikit::registerFontFace({"Other", "ZephyrSans-Regular", 0})) << "names are unique";
    EXPECT_TRUE(UIFont::named("ZephyrSans-Regular", 14));
    auto names = objc::send<objc::Ref<NSArray>>(
        UIFont::staticClass(), "fontNamesForFamilyName:", NSString::make("Zephyr Sans").get());
    ASSERT_EQ(names->count(), 1u);
    EXPECT_EQ(stringValue(names->objectAtIndex(0)), "ZephyrSans-Regular");
    EXPECT_THAT(uikit::fontFamilyNames(), testing::Contains("Zephyr Sans"));
    EXPECT_TRUE(uikit::unregisterFontFace("ZephyrSans-Regular"));
    EXPECT_FALSE(UIFont::named("ZephyrSans-Regular", 14));
    EXPECT_FALSE(uikit::unregisterFontFace("Helvetica")) << "the system's faces stay";
}

// A hook on a UIFont class method sees every font the C++ side asks for.
objc::Slot<objc::Ref<UIFont>(double)> previousSystemFont;
objc::Ref<UIFont> largerSystemFont(objc::Object* self, objc::SEL cmd, double size) {
    return previousSystemFont(self, cmd, size + 1);
}

TEST_F(Appearance, FontClassMethodsCanBeHooked) {
    ASSERT_TRUE(objc::hookClassMessage("UIFont", "systemFontOfSize:", largerSystemFont, previousSystemFont));
    EXPECT_EQ(UIFont::systemFont(15)->pointSize(), 16);
}

TEST(TextMetrics, NarrowHalfWideWholeBoldWiderLinesWrap) {
    auto font = UIFont::make(uikit::systemFontFace(UIFontWeightRegular), 10);
    auto bold = UIFont::make(uikit::systemFontFace(UIFontWeightBold), 10);
    struct Case {
        const char* text;
        const UIFont* font;
        double maxWidth;
        long maxLines;
        CGSize expected;
    } cases[] = {
        {"", font, 0, 0, {0, 0}},
        {"abcd", font, 0, 0, {20, 12}},
        {"你好", font, 0, 0, {20, 12}},
        {"😀", font, 0, 0, {20, 12}},  // a surrogate pair: two wide units
        {"ab", bold, 0, 0, {11, 12}},
        {"ab\ncdef", font, 0, 0, {20, 24}},
        {"abcdefgh", font, 25, 0, {25, 24}},
        {"abcdefghijkl", font, 25, 2, {25, 24}},
    };
    for (const auto& c : cases) {
        CGSize size = uikit::measureText(c.text, *c.font, c.maxWidth, c.maxLines);
        EXPECT_NEAR(size.width, c.expected.width, 1e-9) << c.text;
        EXPECT_NEAR(size.height, c.expected.height, 1e-9) << c.text;
    }
}

}  // namespace
