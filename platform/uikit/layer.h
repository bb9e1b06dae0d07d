#pragma once
// Layers: a tree of rectangles with visual properties, drawn by the renderer (platform/graphics). A view's
// layer stands in the tree for the view: its geometry is the view's, and its sublayers follow the view's
// subviews, with any layers added by hand among them.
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

    // In the superlayer's coordinates; a view's layer answers with the view's frame and bounds.
    CGRect frame() const { return objc::send<CGRect>(this, "frame"); }
    void setFrame(CGRect frame) { objc::send<void>(this, "setFrame:", frame); }
    CGRect bounds() const { return objc::send<CGRect>(this, "bounds"); }
    bool isHidden() const { return objc::send<bool>(this, "isHidden"); }
    void setHidden(bool hidden) { objc::send<void>(this, "setHidden:", hidden); }
    objc::Ref<UIColor> backgroundColor() const {
        return objc::send<objc::Ref<UIColor>>(this, "backgroundColor");
    }
    void setBackgroundColor(UIColor* c) { objc::send<void(objc::id)>(this, "setBackgroundColor:", c); }
    // What the layer shows over its background: an image (a UIImage stands for the platform's CGImage),
    // placed by the gravity ("resize", "resizeAspect", "resizeAspectFill", "center").
    objc::Ref<> contents() const { return objc::send<objc::Ref<>>(this, "contents"); }
    void setContents(objc::Object* image) { objc::send<void(objc::id)>(this, "setContents:", image); }
    std::string contentsGravity() const;
    void setContentsGravity(std::string_view gravity);
    // The view the layer belongs to; nil for a layer made on its own.
    objc::Object* delegate() const { return delegate_; }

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
    void insertSublayer(CALayer* layer, unsigned index) {
        objc::send<void(objc::id, unsigned)>(this, "insertSublayer:atIndex:", layer, index);
    }
    void insertSublayerBelow(CALayer* layer, CALayer* sibling) {
        objc::send<void(objc::id, objc::id)>(this, "insertSublayer:below:", layer, sibling);
    }
    void insertSublayerAbove(CALayer* layer, CALayer* sibling) {
        objc::send<void(objc::id, objc::id)>(this, "insertSublayer:above:", layer, sibling);
    }
    void removeFromSuperlayer() { objc::send<void>(this, "removeFromSuperlayer"); }

    // Animations are recorded by key; a new one under a key replaces the old.
    void addAnimation(objc::Object* animation, std::string_view key);
    objc::Ref<> animationForKey(std::string_view key) const;
    void removeAnimationForKey(std::string_view key);
    void removeAllAnimations() { objc::send<void>(this, "removeAllAnimations"); }
    std::vector<std::string> animationKeys() const;

private:
    friend struct CALayerMethods;
    friend class UIView;
    objc::Object* delegate_ = nullptr;  // the owning view, which clears it as it goes
    CGRect frame_;
    bool hidden_ = false;
    objc::Ref<UIColor> backgroundColor_;
    objc::Ref<> contents_;
    std::string contentsGravity_ = "resize";
    double cornerRadius_ = 0, borderWidth_ = 0, shadowRadius_ = 3;
    objc::Ref<UIColor> borderColor_ = UIColor::white(0), shadowColor_ = UIColor::white(0);
    bool masksToBounds_ = false;
    float opacity_ = 1, shadowOpacity_ = 0;
    CGSize shadowOffset_{0, -3};
    std::vector<objc::Ref<CALayer>> sublayers_;
    objc::WeakRef<CALayer> superlayer_;
    std::map<std::string, objc::Ref<>> animations_;
};
