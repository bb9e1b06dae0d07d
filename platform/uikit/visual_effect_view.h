#pragma once
// Blur: an effect with a material style, and a view that shows it behind a content view of its own.
#include "platform/uikit/view.h"

enum class UIBlurEffectStyle : long {
    extraLight = 0,
    light = 1,
    dark = 2,
    regular = 4,
    prominent = 5,
    systemUltraThinMaterial = 6,
    systemThinMaterial = 7,
    systemMaterial = 8,
    systemThickMaterial = 9,
    systemChromeMaterial = 10,
};

class UIVisualEffect : public objc::Object {
public:
    static objc::Class staticClass();
};

class UIBlurEffect : public UIVisualEffect {
public:
    static objc::Class staticClass();
    static objc::Ref<UIBlurEffect> make(UIBlurEffectStyle style);  // effectWithStyle:

    UIBlurEffectStyle style() const { return style_; }

private:
    friend struct UIBlurEffectMethods;
    UIBlurEffectStyle style_ = UIBlurEffectStyle::regular;
};

class UIVisualEffectView : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<UIVisualEffectView> make(UIVisualEffect* effect);  // initWithEffect:

    objc::Ref<UIVisualEffect> effect() const { return objc::send<objc::Ref<UIVisualEffect>>(this, "effect"); }
    void setEffect(UIVisualEffect* effect) { objc::send<void(objc::id)>(this, "setEffect:", effect); }
    // Where subviews go; it always fills the effect view.
    objc::Ref<UIView> contentView() const { return objc::send<objc::Ref<UIView>>(this, "contentView"); }

private:
    friend struct UIVisualEffectViewMethods;
    objc::Ref<UIVisualEffect> effect_;
    objc::Ref<UIView> contentView_;
};
