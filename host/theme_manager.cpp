#include "host/theme_manager.h"

#include <array>
#include <string_view>

#include "host/host_class.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/image.h"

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

objc::Ref<> svgImageNamed(objc::Object*, objc::SEL, objc::Object* name, CGSize size, objc::Object*, double,
                          double, bool) {
    return isThemeIcon(name) ? UIImage::make(size) : nullptr;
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

}  // namespace host
