#pragma once
// Views: a rectangle in its superview, a layer, ordered subviews, and the recognisers attached to it.
// Every accessor sends its message, so hooks on UIView or a subclass see the change.
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/uikit/color.h"
#include "platform/uikit/event.h"
#include "platform/uikit/geometry.h"
#include "platform/uikit/gesture_recognizer.h"
#include "platform/uikit/layer.h"
#include "platform/uikit/responder.h"
#include "platform/uikit/trait_collection.h"

class UIWindow;
class UIViewController;

// How a view's content fits its bounds.
enum class UIViewContentMode : long {
    scaleToFill = 0,
    scaleAspectFit = 1,
    scaleAspectFill = 2,
    redraw = 3,
    center = 4,
    top = 5,
    bottom = 6,
    left = 7,
    right = 8,
    topLeft = 9,
    topRight = 10,
    bottomLeft = 11,
    bottomRight = 12,
};

class UIView : public UIResponder {
public:
    static objc::Class staticClass();
    // An instance of `cls` (UIView or a subclass) sent initWithFrame:.
    static objc::Ref<UIView> make(CGRect frame = {}, objc::Class cls = staticClass());
    UIView();
    ~UIView() override;

    CGRect frame() const { return objc::send<CGRect>(this, "frame"); }
    void setFrame(CGRect frame) { objc::send<void>(this, "setFrame:", frame); }
    CGRect bounds() const { return objc::send<CGRect>(this, "bounds"); }
    void setBounds(CGRect bounds) { objc::send<void>(this, "setBounds:", bounds); }
    CGPoint center() const { return objc::send<CGPoint>(this, "center"); }
    void setCenter(CGPoint center) { objc::send<void>(this, "setCenter:", center); }
    CGAffineTransform transform() const { return objc::send<CGAffineTransform>(this, "transform"); }
    void setTransform(CGAffineTransform t) { objc::send<void>(this, "setTransform:", t); }
    bool isHidden() const { return objc::send<bool>(this, "isHidden"); }
    void setHidden(bool hidden) { objc::send<void>(this, "setHidden:", hidden); }
    double alpha() const { return objc::send<double>(this, "alpha"); }
    void setAlpha(double alpha) { objc::send<void>(this, "setAlpha:", alpha); }
    objc::Ref<UIColor> backgroundColor() const {
        return objc::send<objc::Ref<UIColor>>(this, "backgroundColor");
    }
    void setBackgroundColor(UIColor* color) {
        objc::send<void(objc::id)>(this, "setBackgroundColor:", color);
    }
    long tag() const { return objc::send<long>(this, "tag"); }
    void setTag(long tag) { objc::send<void>(this, "setTag:", tag); }
    bool isUserInteractionEnabled() const { return objc::send<bool>(this, "isUserInteractionEnabled"); }
    void setUserInteractionEnabled(bool e) { objc::send<void>(this, "setUserInteractionEnabled:", e); }
    // How content (an image view's image) is fitted to the bounds.
    UIViewContentMode contentMode() const {
        return static_cast<UIViewContentMode>(objc::send<long>(this, "contentMode"));
    }
    void setContentMode(UIViewContentMode mode) {
        objc::send<void>(this, "setContentMode:", static_cast<long>(mode));
    }
    bool clipsToBounds() const { return objc::send<bool>(this, "clipsToBounds"); }
    void setClipsToBounds(bool c) { objc::send<void>(this, "setClipsToBounds:", c); }
    UIEdgeInsets safeAreaInsets() const { return objc::send<UIEdgeInsets>(this, "safeAreaInsets"); }
    CALayer* layer() const { return layer_.get(); }
    // The style it shows: its own override, else its controller's, else its superview's, else the device's.
    objc::Ref<UITraitCollection> traitCollection() const {
        return objc::send<objc::Ref<UITraitCollection>>(this, "traitCollection");
    }
    void setOverrideUserInterfaceStyle(UIUserInterfaceStyle style) {
        objc::send<void>(this, "setOverrideUserInterfaceStyle:", static_cast<long>(style));
    }

    objc::Ref<UIView> superview() const { return objc::send<objc::Ref<UIView>>(this, "superview"); }
    const std::vector<objc::Ref<UIView>>& subviews() const { return subviews_; }
    objc::Ref<UIWindow> window() const;
    void addSubview(UIView* view) { objc::send<void(objc::id)>(this, "addSubview:", view); }
    void insertSubview(UIView* view, long index) {
        objc::send<void(objc::id, long)>(this, "insertSubview:atIndex:", view, index);
    }
    void removeFromSuperview() { objc::send<void>(this, "removeFromSuperview"); }
    void bringSubviewToFront(UIView* view) { objc::send<void(objc::id)>(this, "bringSubviewToFront:", view); }
    void sendSubviewToBack(UIView* view) { objc::send<void(objc::id)>(this, "sendSubviewToBack:", view); }
    objc::Ref<UIView> viewWithTag(long tag) const {
        return objc::send<objc::Ref<UIView>>(this, "viewWithTag:", tag);
    }
    bool isDescendantOfView(const UIView* view) const;

    void setNeedsLayout() { objc::send<void>(this, "setNeedsLayout"); }
    void layoutIfNeeded() { objc::send<void>(this, "layoutIfNeeded"); }
    bool needsLayout() const { return needsLayout_; }
    CGSize sizeThatFits(CGSize size) const { return objc::send<CGSize>(this, "sizeThatFits:", size); }
    void sizeToFit() { objc::send<void>(this, "sizeToFit"); }

    // `point` in this view's coordinates, given in (or wanted in) `view`'s; nil: the window's.
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(CGRect rect, const UIView* view) const;
    bool pointInside(CGPoint point, UIEvent* event = nullptr) const {
        return objc::send<bool(CGPoint, objc::id)>(this, "pointInside:withEvent:", point, event);
    }
    objc::Ref<UIView> hitTest(CGPoint point, UIEvent* event = nullptr) const {
        return objc::send<objc::Ref<UIView>(CGPoint, objc::id)>(this, "hitTest:withEvent:", point, event);
    }

    const std::vector<objc::Ref<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    void addGestureRecognizer(UIGestureRecognizer* recognizer);
    void removeGestureRecognizer(UIGestureRecognizer* recognizer);
    // Interactions (drop targets …) answer `view`, willMoveToView: and didMoveToView:.
    const std::vector<objc::Ref<>>& interactions() const { return interactions_; }
    void addInteraction(objc::Object* interaction) {
        objc::send<void(objc::id)>(this, "addInteraction:", interaction);
    }
    void removeInteraction(objc::Object* interaction) {
        objc::send<void(objc::id)>(this, "removeInteraction:", interaction);
    }

    // The controller whose view this is, set by the controller; it is the view's next responder.
    void setViewController(UIViewController* controller);
    objc::Ref<UIViewController> viewController() const;

private:
    friend struct UIViewMethods;
    CGRect bounds_;
    CGPoint center_;
    CGAffineTransform transform_;
    bool hidden_ = false, userInteractionEnabled_ = true, needsLayout_ = true, layoutScheduled_ = false;
    double alpha_ = 1;
    long tag_ = 0, overrideStyle_ = 0, contentMode_ = 0;
    objc::Ref<UIColor> backgroundColor_;
    objc::Ref<CALayer> layer_ = CALayer::make();
    std::vector<objc::Ref<UIView>> subviews_;
    objc::WeakRef<UIView> superview_;
    std::vector<objc::Ref<UIGestureRecognizer>> recognizers_;
    std::vector<objc::Ref<>> interactions_;
    objc::WeakRef<UIViewController> controller_;
};
