#pragma once
// Layers: the visual properties of a view that nothing draws, kept so tests can read them back.
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/objc/runtime.h"
#include "platform/uikit/color.h"

class CALayer : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<CALayer> make();

    double cornerRadius() const { return objc::send<double>(this, "cornerRadius"); }
    void setCornerRadius(double r) { objc::send<void>(this, "setCornerRadius:", r); }
    double borderWidth() const { return objc::send<double>(this, "borderWidth"); }
    void setBorderWidth(double w) { objc::send<void>(this, "setBorderWidth:", w); }
    objc::Ref<UIColor> borderColor() const { return objc::send<objc::Ref<UIColor>>(this, "borderColor"); }
    void setBorderColor(UIColor* c) { objc::send<void(objc::id)>(this, "setBorderColor:", c); }
    bool masksToBounds() const { return objc::send<bool>(this, "masksToBounds"); }
    void setMasksToBounds(bool m) { objc::send<void>(this, "setMasksToBounds:", m); }
    float opacity() const { return objc::send<float>(this, "opacity"); }
    void setOpacity(float o) { objc::send<void>(this, "setOpacity:", o); }
    objc::Ref<UIColor> shadowColor() const { return objc::send<objc::Ref<UIColor>>(this, "shadowColor"); }
    void setShadowColor(UIColor* c) { objc::send<void(objc::id)>(this, "setShadowColor:", c); }
    float shadowOpacity() const { return objc::send<float>(this, "shadowOpacity"); }
    void setShadowOpacity(float o) { objc::send<void>(this, "setShadowOpacity:", o); }
    double shadowRadius() const { return objc::send<double>(this, "shadowRadius"); }
    void setShadowRadius(double r) { objc::send<void>(this, "setShadowRadius:", r); }
    CGSize shadowOffset() const { return objc::send<CGSize>(this, "shadowOffset"); }
    void setShadowOffset(CGSize o) { objc::send<void>(this, "setShadowOffset:", o); }

    const std::vector<objc::Ref<CALayer>>& sublayers() const { return sublayers_; }
    objc::Ref<CALayer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(CALayer* layer) { objc::send<void(objc::id)>(this, "addSublayer:", layer); }
    void removeFromSuperlayer() { objc::send<void>(this, "removeFromSuperlayer"); }

    // Animations are recorded by key; a new one under a key replaces the old.
    void addAnimation(objc::Object* animation, std::string_view key);
    objc::Ref<> animationForKey(std::string_view key) const;
    void removeAnimationForKey(std::string_view key);
    void removeAllAnimations() { objc::send<void>(this, "removeAllAnimations"); }
    std::vector<std::string> animationKeys() const;

private:
    friend struct CALayerMethods;
    double cornerRadius_ = 0, borderWidth_ = 0, shadowRadius_ = 3;
    objc::Ref<UIColor> borderColor_ = UIColor::white(0), shadowColor_ = UIColor::white(0);
    bool masksToBounds_ = false;
    float opacity_ = 1, shadowOpacity_ = 0;
    CGSize shadowOffset_{0, -3};
    std::vector<objc::Ref<CALayer>> sublayers_;
    objc::WeakRef<CALayer> superlayer_;
    std::map<std::string, objc::Ref<>> animations_;
};
