#include "platform/uikit/color.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

RGBAColor clamped(RGBAColor c) {
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha)};
}

constexpr RGBAColor hex(unsigned rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

struct NamedColor {
    std::string_view selector;
    RGBAColor light, dark;
};

// The platform's palette; fixed colours have one value for both styles.
constexpr std::array palette{
    NamedColor{"blackColor", hex(0x000000), hex(0x000000)},
    NamedColor{"whiteColor", hex(0xffffff), hex(0xffffff)},
    NamedColor{"clearColor", hex(0x000000, 0), hex(0x000000, 0)},
    NamedColor{"redColor", hex(0xff0000), hex(0xff0000)},
    NamedColor{"greenColor", hex(0x00ff00), hex(0x00ff00)},
    NamedColor{"blueColor", hex(0x0000ff), hex(0x0000ff)},
    NamedColor{"yellowColor", hex(0xffff00), hex(0xffff00)},
    NamedColor{"orangeColor", {1, 0.5, 0, 1}, {1, 0.5, 0, 1}},
    NamedColor{"brownColor", {0.6, 0.4, 0.2, 1}, {0.6, 0.4, 0.2, 1}},
    NamedColor{"cyanColor", hex(0x00ffff), hex(0x00ffff)},
    NamedColor{"grayColor", {0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}},
    NamedColor{"lightGrayColor", {2 / 3.0, 2 / 3.0, 2 / 3.0, 1}, {2 / 3.0, 2 / 3.0, 2 / 3.0, 1}},
    NamedColor{"darkGrayColor", {1 / 3.0, 1 / 3.0, 1 / 3.0, 1}, {1 / 3.0, 1 / 3.0, 1 / 3.0, 1}},
    NamedColor{"systemRedColor", hex(0xff3b30), hex(0xff453a)},
    NamedColor{"systemGreenColor", hex(0x34c759), hex(0x30d158)},
    NamedColor{"systemBlueColor", hex(0x007aff), hex(0x0a84ff)},
    NamedColor{"systemOrangeColor", hex(0xff9500), hex(0xff9f0a)},
    NamedColor{"systemYellowColor", hex(0xffcc00), hex(0xffd60a)},
    NamedColor{"systemPinkColor", hex(0xff2d55), hex(0xff375f)},
    NamedColor{"systemPurpleColor", hex(0xaf52de), hex(0xbf5af2)},
    NamedColor{"systemTealColor", hex(0x5ac8fa), hex(0x64d2ff)},
    NamedColor{"systemIndigoColor", hex(0x5856d6), hex(0x5e5ce6)},
    NamedColor{"systemGrayColor", hex(0x8e8e93), hex(0x8e8e93)},
    NamedColor{"systemGray2Color", hex(0xaeaeb2), hex(0x636366)},
    NamedColor{"systemGray3Color", hex(0xc7c7cc), hex(0x48484a)},
    NamedColor{"systemGray4Color", hex(0xd1d1d6), hex(0x3a3a3c)},
    NamedColor{"systemGray5Color", hex(0xe5e5ea), hex(0x2c2c2e)},
    NamedColor{"systemGray6Color", hex(0xf2f2f7), hex(0x1c1c1e)},
    NamedColor{"labelColor", hex(0x000000), hex(0xffffff)},
    NamedColor{"secondaryLabelColor", hex(0x3c3c43, 0.6), hex(0xebebf5, 0.6)},
    NamedColor{"tertiaryLabelColor", hex(0x3c3c43, 0.3), hex(0xebebf5, 0.3)},
    NamedColor{"placeholderTextColor", hex(0x3c3c43, 0.3), hex(0xebebf5, 0.3)},
    NamedColor{"separatorColor", hex(0x3c3c43, 0.29), hex(0x545458, 0.6)},
    NamedColor{"linkColor", hex(0x007aff), hex(0x0984ff)},
    NamedColor{"systemBackgroundColor", hex(0xffffff), hex(0x000000)},
    NamedColor{"secondarySystemBackgroundColor", hex(0xf2f2f7), hex(0x1c1c1e)},
    NamedColor{"tertiarySystemBackgroundColor", hex(0xffffff), hex(0x2c2c2e)},
    NamedColor{"systemGroupedBackgroundColor", hex(0xf2f2f7), hex(0x000000)},
    NamedColor{"secondarySystemGroupedBackgroundColor", hex(0xffffff), hex(0x1c1c1e)},
    NamedColor{"tertiarySystemGroupedBackgroundColor", hex(0xf2f2f7), hex(0x2c2c2e)},
    NamedColor{"systemFillColor", hex(0x787880, 0.2), hex(0x787880, 0.36)},
};

UIColor* self_(objc::Object* self) {
    return static_cast<UIColor*>(self);
}

objc::Ref<UIColor> colorWithRGBA(objc::Object*, objc::SEL, double r, double g, double b, double a) {
    return UIColor::make({r, g, b, a});
}
objc::Ref<UIColor> colorWithWhite(objc::Object*, objc::SEL, double white, double alpha) {
    return UIColor::white(white, alpha);
}
objc::Ref<UIColor> withAlphaComponent(objc::Object* self, objc::SEL, double alpha) {
    return self_(self)->withAlpha(alpha);
}
objc::Ref<UIColor> resolvedWithStyle(objc::Object* self, objc::SEL, long style) {
    return UIColor::make(self_(self)->resolved(static_cast<UIUserInterfaceStyle>(style)));
}
double alphaComponent(objc::Object* self, objc::SEL) {
    return self_(self)->rgba().alpha;
}
// The components in the current appearance, each written where the caller asks (nil: not wanted).
bool getRGBA(objc::Object* self, objc::SEL, double* red, double* green, double* blue, double* alpha) {
    RGBAColor c = self_(self)->rgba();
    for (auto [slot, value] : {std::pair{red, c.red}, {green, c.green}, {blue, c.blue}, {alpha, c.alpha}})
        if (slot) *slot = value;
    return true;
}
// Only a grey has a white level; a colour answers NO and leaves the slots alone.
bool getWhite(objc::Object* self, objc::SEL, double* white, double* alpha) {
    RGBAColor c = self_(self)->rgba();
    if (c.red != c.green || c.green != c.blue) return false;
    if (white) *white = c.red;
    if (alpha) *alpha = c.alpha;
    return true;
}
bool isEqual(objc::Object* self, objc::SEL, objc::Object* other) {
    return self_(self)->isEqualToColor(objc::cast<UIColor>(other));
}

template <std::size_t Index>
objc::Ref<UIColor> paletteColor(objc::Object*, objc::SEL) {
    return UIColor::dynamic(palette[Index].light, palette[Index].dark);
}

template <std::size_t... Index>
void addPalette(objc::ClassBuilder<UIColor>& builder, std::index_sequence<Index...>) {
    (builder.classMethod(palette[Index].selector, paletteColor<Index>), ...);
}

}  // namespace

objc::Class UIColor::staticClass() {
    static const objc::Class cls = [] {
        objc::ClassBuilder<UIColor> builder("UIColor", objc::rootClass());
        builder.classMethod("colorWithRed:green:blue:alpha:", colorWithRGBA)
            .classMethod("colorWithWhite:alpha:", colorWithWhite)
            .method("colorWithAlphaComponent:", withAlphaComponent)
            .method("resolvedColorWithUserInterfaceStyle:", resolvedWithStyle)
            .method("alphaComponent", alphaComponent)
            .method("getRed:green:blue:alpha:", getRGBA)
            .method("getWhite:alpha:", getWhite)
            .method("isEqual:", isEqual);
        addPalette(builder, std::make_index_sequence<palette.size()>());
        return builder.get();
    }();
    return cls;
}

objc::Ref<UIColor> UIColor::make(RGBAColor rgba) {
    return dynamic(rgba, rgba);
}

objc::Ref<UIColor> UIColor::dynamic(RGBAColor light, RGBAColor dark) {
    auto* color = new UIColor(clamped(light), clamped(dark));
    color->setIsa(staticClass());
    return objc::Ref<UIColor>::adopt(color);
}

objc::Ref<UIColor> UIColor::named(std::string_view selector) {
    auto found = std::find_if(palette.begin(), palette.end(),
                              [&](const NamedColor& c) { return c.selector == selector; });
    if (found == palette.end()) return nullptr;
    return objc::send<objc::Ref<UIColor>>(staticClass(), selector);
}

RGBAColor UIColor::resolved(UIUserInterfaceStyle style) const {
    return style == UIUserInterfaceStyle::dark ? dark_ : light_;
}

objc::Ref<UIColor> UIColor::withAlpha(double alpha) const {
    RGBAColor light = light_, dark = dark_;
    light.alpha = dark.alpha = alpha;
    return dynamic(light, dark);
}

bool UIColor::isEqualToColor(const UIColor* other) const {
    return other && light_ == other->light_ && dark_ == other->dark_;
}
