#pragma once
// Scroll views: a window onto content larger than the view. The content offset is the bounds' origin,
// so subviews placed in content coordinates move as it scrolls. A pan drags the content with the finger;
// past the insets' reach it follows with resistance when the view bounces, and not at all when it does
// not. Released with velocity, the content decelerates on the clock (scroll_motion.h holds the formula)
// towards a target the delegate may change in scrollViewWillEndDragging:withVelocity:targetContentOffset:,
// or to a whole page when paging; released past an edge, it returns to it. A touch stops it where it is.
// The delegate hears scrollViewDidScroll: on every change of the offset, and of dragging, decelerating and
// animated scrolling as each begins and ends. The pan leaves alone a drag along an axis with nothing to
// scroll, so what the content holds (a row swiped sideways, say) still gets it.
#include "platform/uikit/pan_gesture_recognizer.h"
#include "platform/uikit/scroll_motion.h"
#include "platform/uikit/view.h"

// The share of its velocity a deceleration keeps each millisecond.
inline constexpr double UIScrollViewDecelerationRateNormal = 0.998, UIScrollViewDecelerationRateFast = 0.99;

// Whether the insets the safe area asks for (the bars, the status bar, the home indicator) are added to the
// content inset: they are, at the top and bottom, unless never.
enum class UIScrollViewContentInsetAdjustmentBehavior : long {
    automatic = 0,
    scrollableAxes = 1,
    never = 2,
    always = 3
};

class UIScrollView : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<UIScrollView> make(CGRect frame = {});

    CGSize contentSize() const { return objc::send<CGSize>(this, "contentSize"); }
    void setContentSize(CGSize size) { objc::send<void>(this, "setContentSize:", size); }
    CGPoint contentOffset() const { return objc::send<CGPoint>(this, "contentOffset"); }
    // In code any offset is taken, as on the platform; only a drag is held within reach. Either way it
    // ends a deceleration or animation under way; animated, it moves over
    // ScrollMotion::kAnimationDuration on the clock.
    void setContentOffset(CGPoint offset, bool animated = false) {
        objc::send<void>(this, "setContentOffset:animated:", offset, animated);
    }
    // Scrolls just enough to show `rect` (in content coordinates), as far as the content reaches.
    void scrollRectToVisible(CGRect rect, bool animated = false) {
        objc::send<void>(this, "scrollRectToVisible:animated:", rect, animated);
    }
    UIEdgeInsets contentInset() const { return objc::send<UIEdgeInsets>(this, "contentInset"); }
    void setContentInset(UIEdgeInsets insets) { objc::send<void>(this, "setContentInset:", insets); }
    UIScrollViewContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const {
        return static_cast<UIScrollViewContentInsetAdjustmentBehavior>(
            objc::send<long>(this, "contentInsetAdjustmentBehavior"));
    }
    void setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior b) {
        objc::send<void>(this, "setContentInsetAdjustmentBehavior:", static_cast<long>(b));
    }
    // The content inset with what the safe area adds. A layout pass that finds it changed keeps content that
    // was scrolled to its top edge at the top edge, so a screen's first rows start below its bars.
    UIEdgeInsets adjustedContentInset() const {
        return objc::send<UIEdgeInsets>(this, "adjustedContentInset");
    }
    bool isScrollEnabled() const { return objc::send<bool>(this, "isScrollEnabled"); }
    void setScrollEnabled(bool e) { objc::send<void>(this, "setScrollEnabled:", e); }
    bool isDragging() const { return objc::send<bool>(this, "isDragging"); }
    bool isDecelerating() const { return objc::send<bool>(this, "isDecelerating"); }
    bool bounces() const { return objc::send<bool>(this, "bounces"); }
    void setBounces(bool b) { objc::send<void>(this, "setBounces:", b); }
    // Whether a drag along the axis rubber-bands even where the content does not fill the view.
    bool alwaysBounceVertical() const { return objc::send<bool>(this, "alwaysBounceVertical"); }
    void setAlwaysBounceVertical(bool b) { objc::send<void>(this, "setAlwaysBounceVertical:", b); }
    bool alwaysBounceHorizontal() const { return objc::send<bool>(this, "alwaysBounceHorizontal"); }
    void setAlwaysBounceHorizontal(bool b) { objc::send<void>(this, "setAlwaysBounceHorizontal:", b); }
    bool isPagingEnabled() const { return objc::send<bool>(this, "isPagingEnabled"); }
    void setPagingEnabled(bool p) { objc::send<void>(this, "setPagingEnabled:", p); }
    double decelerationRate() const { return objc::send<double>(this, "decelerationRate"); }
    // Raises NSInvalidArgumentException for a rate outside (0, 1), which would never come to rest.
    void setDecelerationRate(double rate) { objc::send<void>(this, "setDecelerationRate:", rate); }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* d) { objc::send<void(objc::id)>(this, "setDelegate:", d); }
    objc::Ref<UIPanGestureRecognizer> panGestureRecognizer() const {
        return objc::send<objc::Ref<UIPanGestureRecognizer>>(this, "panGestureRecognizer");
    }

    // The offsets a drag can reach: from minus the leading adjusted insets to where the content's far edge
    // plus the trailing adjusted insets meets the bounds' far edge.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

private:
    friend struct UIScrollViewMethods;
    CGSize contentSize_;
    UIEdgeInsets contentInset_, lastAdjustedInset_;
    long insetAdjustment_ = 0;
    bool scrollEnabled_ = true, dragging_ = false, decelerating_ = false, bounces_ = true,
         alwaysBounceVertical_ = false, alwaysBounceHorizontal_ = false, pagingEnabled_ = false;
    double decelerationRate_ = UIScrollViewDecelerationRateNormal;
    CGPoint dragStartOffset_;
    uikit::ScrollMotion motion_;
    objc::WeakRef<objc::Object> delegate_;
    objc::Ref<UIPanGestureRecognizer> pan_;
};
