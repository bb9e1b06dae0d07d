#pragma once
// Scroll views: a window onto content larger than the view. The content offset is the bounds' origin,
// so subviews placed in content coordinates move as it scrolls. A pan drags the content with the finger
// within the insets' reach and stops where the finger lifts (nothing decelerates). The delegate hears
// scrollViewDidScroll: on every change of the offset, and of dragging as it begins and ends.
#include "platform/uikit/pan_gesture_recognizer.h"
#include "platform/uikit/view.h"

class UIScrollView : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<UIScrollView> make(CGRect frame = {});

    CGSize contentSize() const { return objc::send<CGSize>(this, "contentSize"); }
    void setContentSize(CGSize size) { objc::send<void>(this, "setContentSize:", size); }
    CGPoint contentOffset() const { return objc::send<CGPoint>(this, "contentOffset"); }
    // In code any offset is taken, as on the platform; only a drag is held within reach.
    void setContentOffset(CGPoint offset, bool animated = false) {
        objc::send<void>(this, "setContentOffset:animated:", offset, animated);
    }
    UIEdgeInsets contentInset() const { return objc::send<UIEdgeInsets>(this, "contentInset"); }
    void setContentInset(UIEdgeInsets insets) { objc::send<void>(this, "setContentInset:", insets); }
    bool isScrollEnabled() const { return objc::send<bool>(this, "isScrollEnabled"); }
    void setScrollEnabled(bool e) { objc::send<void>(this, "setScrollEnabled:", e); }
    bool isDragging() const { return objc::send<bool>(this, "isDragging"); }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* d) { objc::send<void(objc::id)>(this, "setDelegate:", d); }
    objc::Ref<UIPanGestureRecognizer> panGestureRecognizer() const {
        return objc::send<objc::Ref<UIPanGestureRecognizer>>(this, "panGestureRecognizer");
    }

    // The offsets a drag can reach: from minus the leading insets to where the content's far edge plus
    // the trailing insets meets the bounds' far edge.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

private:
    friend struct UIScrollViewMethods;
    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    bool scrollEnabled_ = true, dragging_ = false;
    CGPoint dragStartOffset_;
    objc::WeakRef<objc::Object> delegate_;
    objc::Ref<UIPanGestureRecognizer> pan_;
};
