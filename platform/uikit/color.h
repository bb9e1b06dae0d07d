#pragma once
// Colours: fixed RGBA values, or a light and a dark value resolved against the current interface style.
#include <string_view>

#include "platform/objc/runtime.h"
#include "platform/services/rgba_color.h"
#include "platform/uikit/interface_style.h"

class UIColor : public objc::Object {
public:
    static objc::Class staticClass();
    // Components are clamped to 0...1.
    static objc::Ref<UIColor> make(RGBAColor rgba);
    static objc::Ref<UIColor> dynamic(RGBAColor light, RGBAColor dark);
    static objc::Ref<UIColor> white(double white, double alpha = 1) {
        return make({white, white, white, alpha});
    }
    // A named colour of the platform ("blackColor", "systemBlueColor", "labelColor" …), nil for an unknown
    // name.
    static objc::Ref<UIColor> named(std::string_view selector);

    // The value for the current interface style.
    RGBAColor rgba() const { return resolved(uikit::currentInterfaceStyle()); }
    RGBAColor resolved(UIUserInterfaceStyle style) const;
    bool isDynamic() const { return light_ != dark_; }
    objc::Ref<UIColor> withAlpha(double alpha) const;
    bool isEqualToColor(const UIColor* other) const;

private:
    UIColor(RGBAColor light, RGBAColor dark) : light_(light), dark_(dark) {}
    RGBAColor light_, dark_;
};
