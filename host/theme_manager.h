#pragma once
// The app's theme: its icons by name (nil for one the theme lacks), and its vector icons drawn at a size in a
// colour, turned by an angle.
#include "platform/uikit/color.h"
#include "platform/uikit/image.h"

namespace host {

class MMThemeManager : public objc::Object {
public:
    static constexpr const char* kClassName = "MMThemeManager";
    static objc::Class staticClass();
    static objc::Ref<MMThemeManager> make();

    // svgImageNamed:size:color:alpha:angle:ignoreNotFound:. Every pixel of the icon the stand-in draws is
    // the colour at the alpha; an empty name gives nil.
    objc::Ref<UIImage> svgImage(std::string_view name, CGSize size, UIColor* color, double alpha = 1) const;
};

}  // namespace host
