#include "platform/uikit/scroll_view.h"

#include <algorithm>

#include "platform/uikit/accessor.h"

struct UIScrollViewMethods {
    static UIScrollView* scroll(objc::Object* self) { return static_cast<UIScrollView*>(self); }

    template <class... Args>
    static void tellDelegate(UIScrollView* s, std::string_view selector, Args... args) {
        auto delegate = s->delegate_.lock();
        if (objc::respondsToSelector(delegate, objc::sel(selector)))
            objc::send<void(objc::id, Args...)>(delegate.get(), selector, s, args...);
    }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(UIScrollView::staticClass(), self, cmd, frame);
        UIScrollView* s = scroll(self);
        s->setClipsToBounds(true);
        s->pan_ = UIPanGestureRecognizer::make(s, objc::sel("handlePan:"));
        s->addGestureRecognizer(s->pan_);
        return me;
    }

    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return scroll(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* delegate) {
        scroll(self)->delegate_ = delegate;
    }

    static CGPoint contentOffset(objc::Object* self, objc::SEL) { return scroll(self)->bounds().origin; }
    static void setContentOffset(objc::Object* self, objc::SEL, CGPoint offset) {
        UIScrollView* s = scroll(self);
        CGRect b = s->bounds();
        if (b.origin == offset) return;
        b.origin = offset;
        s->setBounds(b);
        tellDelegate(s, "scrollViewDidScroll:");
    }
    // Nothing moves on screen, so an animated change lands at once.
    static void setContentOffsetAnimated(objc::Object* self, objc::SEL, CGPoint offset, bool) {
        objc::send<void>(self, "setContentOffset:", offset);
    }
    static void setScrollEnabled(objc::Object* self, objc::SEL, bool enabled) {
        scroll(self)->scrollEnabled_ = enabled;
        scroll(self)->pan_->setEnabled(enabled);
    }

    static void handlePan(objc::Object* self, objc::SEL, UIPanGestureRecognizer* pan) {
        UIScrollView* s = scroll(self);
        switch (pan->state()) {
            case UIGestureRecognizerState::began:
                s->dragging_ = true;
                s->dragStartOffset_ = s->contentOffset();
                tellDelegate(s, "scrollViewWillBeginDragging:");
                [[fallthrough]];
            case UIGestureRecognizerState::changed: {
                CGPoint moved = pan->translationInView(s);
                CGPoint low = s->minimumContentOffset(), high = s->maximumContentOffset();
                s->setContentOffset({std::clamp(s->dragStartOffset_.x - moved.x, low.x, high.x),
                                     std::clamp(s->dragStartOffset_.y - moved.y, low.y, high.y)});
                break;
            }
            case UIGestureRecognizerState::ended:
            case UIGestureRecognizerState::cancelled:
                s->dragging_ = false;
                tellDelegate(s, "scrollViewDidEndDragging:willDecelerate:", false);
                break;
            default:
                break;
        }
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UIScrollView> b("UIScrollView", UIView::staticClass());
        addAccessors<&UIScrollView::contentSize_>(b, "contentSize", "setContentSize:");
        addAccessors<&UIScrollView::contentInset_>(b, "contentInset", "setContentInset:");
        return b.method("initWithFrame:", initWithFrame)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("contentOffset", contentOffset)
            .method("setContentOffset:", setContentOffset)
            .method("setContentOffset:animated:", setContentOffsetAnimated)
            .method("isScrollEnabled", Accessor<&UIScrollView::scrollEnabled_>::get)
            .method("setScrollEnabled:", setScrollEnabled)
            .method("isDragging", Accessor<&UIScrollView::dragging_>::get)
            .method("panGestureRecognizer", Accessor<&UIScrollView::pan_>::get)
            .method("handlePan:", handlePan)
            .get();
    }
};

objc::Class UIScrollView::staticClass() {
    static const objc::Class cls = UIScrollViewMethods::define();
    return cls;
}

[[maybe_unused]] const objc::Class registered = UIScrollView::staticClass();

objc::Ref<UIScrollView> UIScrollView::make(CGRect frame) {
    return objc::cast<UIScrollView>(UIView::make(frame, staticClass()));
}

CGPoint UIScrollView::minimumContentOffset() const {
    UIEdgeInsets inset = contentInset();
    return {-inset.left, -inset.top};
}

CGPoint UIScrollView::maximumContentOffset() const {
    UIEdgeInsets inset = contentInset();
    CGSize content = contentSize(), shown = bounds().size;
    CGPoint low = minimumContentOffset();
    return {std::max(low.x, content.width + inset.right - shown.width),
            std::max(low.y, content.height + inset.bottom - shown.height)};
}
