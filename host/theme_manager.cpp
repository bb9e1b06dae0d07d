/*
 * Defines the theme manager's runtime class with two instance methods. imageNamed: answers a blank
 * 24 by 24 image for six known icon names and nil for any other name.
 * svgImageNamed:size:color:alpha:angle:ignoreNotFound: fills a bitmap of the asked size with a
 * single tint. svgImage reaches that second method by sending its selector through the runtime,
 * passing angle 0 and ignoreNotFound false, so whatever method the class holds under that selector
 * answers.
 */
#include "host/theme_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "host/host_class.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/color.h"

namespace host {
namespace {

constexpr double kIconSize = 24;
constexpr std::array<std::string_view, 6> kIcons = {"icons_outlined_text",    "icons_outlined_location",
                                                    "icons_outlined_eyes_on", "icons_outlined_at",
                                                    "icons_outlined_setting", "icons_outlined_camera"};

bool isThemeIcon(const objc::Object* name) {
    auto text = stringValue(name);
    for (std::string_view icon : kIcons)
        if (text == icon) return true;
    return false;
}

objc::Ref<> imageNamed(objc::Object*, objc::SEL, objc::Object* name) {
    return isThemeIcon(name) ? UIImage::make({kIconSize, kIconSize}) : nullptr;
}

// Clamps before scaling so out-of-range components still fit in a byte; 0.5 gives lround(127.5) =
// 128.
std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

objc::Ref<> svgImageNamed(objc::Object*, objc::SEL, objc::Object* name, CGSize size, objc::Object* color,
                          double alpha, double, bool) {
    auto* tint = objc::cast<UIColor>(color);
    // A nil or empty name gives nil, and so does a side under 1, since truncating 0.5 to a long
    // would make an empty bitmap.
    if (stringValue(name).value_or("").empty() || size.width < 1 || size.height < 1) return nullptr;
    // Without a colour, the icon is opaque black.
    RGBAColor c = tint ? tint->rgba() : RGBAColor{0, 0, 0, 1};
    uikit::Bitmap pixels;
    pixels.width = static_cast<long>(size.width);
    pixels.height = static_cast<long>(size.height);
    // Pixels are row-major RGBA, four bytes each. The alpha byte is the colour's alpha times the
    // argument, e.g. 0.5 × 0.5 → 64.
    for (long i = 0; i < pixels.width * pixels.height; ++i)
        pixels.rgba.insert(pixels.rgba.end(),
                           {channel(c.red), channel(c.green), channel(c.blue), channel(c.alpha * alpha)});
    return UIImage::withPixels(std::move(pixels));
}

}  // namespace

objc::Class MMThemeManager::staticClass() {
    static const objc::Class cls =
        HostClass<MMThemeManager>(kClassName, objc::rootClass())
            .method("imageNamed:", imageNamed)
            .method("svgImageNamed:size:color:alpha:angle:ignoreNotFound:", svgImageNamed)
            .get();
    return cls;
}

objc::Ref<MMThemeManager> MMThemeManager::make() {
    auto manager = objc::Ref<MMThemeManager>::adopt(new MMThemeManager);
    manager->setIsa(requireClass<MMThemeManager>());
    return manager;
}

objc::Ref<UIImage> MMThemeManager::svgImage(std::string_view name, CGSize size, UIColor* color,
                                            double alpha) const {
    return objc::send<objc::Ref<UIImage>(objc::id, CGSize, objc::id, double, double, bool)>(
        this, "svgImageNamed:size:color:alpha:angle:ignoreNotFound:", NSString::make(name).get(), size, color,
        alpha, 0.0, false);
}

}  // namespace host
