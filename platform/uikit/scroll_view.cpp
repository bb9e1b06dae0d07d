#include "platform/uikit/scroll_view.h"

#include <algorithm>
#include <cmath>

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
        s->pan_ = objc::cast<UIPanGestureRecognizer>(
            UIGestureRecognizer::make(panClass(), s, objc::sel("handlePan:")));
        s->addGestureRecognizer(s->pan_);
        return me;
    }

    static UIEdgeInsets adjustedContentInset(objc::Object* self, objc::SEL) {
        UIScrollView* s = scroll(self);
        UIEdgeInsets inset = s->contentInset_;
        if (s->insetAdjustment_ == static_cast<long>(UIScrollViewContentInsetAdjustmentBehavior::never))
            return inset;
        UIEdgeInsets safe = s->safeAreaInsets();
        inset.top += safe.top;
        inset.bottom += safe.bottom;
        return inset;
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UIScrollView::staticClass(), self, cmd);
        UIScrollView* s = scroll(self);
        const UIEdgeInsets adjusted = s->adjustedContentInset();
        if (adjusted == s->lastAdjustedInset_) return;
        const bool atTop = s->contentOffset().y == -s->lastAdjustedInset_.top;
        s->lastAdjustedInset_ = adjusted;
        if (atTop && !s->dragging_) s->setContentOffset({s->contentOffset().x, -adjusted.top});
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
        s->setNeedsLayout();  // what shows has changed: subclasses lay out what came into view
        tellDelegate(s, "scrollViewDidScroll:");
    }
    static void setContentOffsetAnimated(objc::Object* self, objc::SEL, CGPoint offset, bool animated) {
        UIScrollView* s = scroll(self);
        stopMoving(s);
        if (!animated) return objc::send<void>(self, "setContentOffset:", offset);
        if (offset == s->contentOffset()) return;
        s->motion_.animate(s, offset, [s] { tellDelegate(s, "scrollViewDidEndScrollingAnimation:"); });
    }
    static void scrollRectToVisible(objc::Object* self, objc::SEL, CGRect rect, bool animated) {
        UIScrollView* s = scroll(self);
        CGRect shown = s->bounds();
        auto axis = [](double offset, double extent, double from, double length) {
            if (from < offset) return from;
            return from + length > offset + extent ? std::min(from, from + length - extent) : offset;
        };
        CGPoint target{axis(shown.origin.x, shown.size.width, rect.origin.x, rect.size.width),
                       axis(shown.origin.y, shown.size.height, rect.origin.y, rect.size.height)};
        s->setContentOffset(within(s, target), animated);
    }
    static void setDecelerationRate(objc::Object* self, objc::SEL, double rate) {
        if (!(rate > 0 && rate < 1))
            objc::raise(
                "NSInvalidArgumentException",
                "a deceleration rate is the share of velocity kept each millisecond, between 0 and 1");
        scroll(self)->decelerationRate_ = rate;
    }
    static void setScrollEnabled(objc::Object* self, objc::SEL, bool enabled) {
        scroll(self)->scrollEnabled_ = enabled;
        scroll(self)->pan_->setEnabled(enabled);
    }

    // ---- where the content may go

    static CGPoint within(const UIScrollView* s, CGPoint offset) {
        CGPoint low = s->minimumContentOffset(), high = s->maximumContentOffset();
        return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
    }
    // Along an axis the content does not fill, there is nothing to scroll and nothing to bounce, unless
    // the view always bounces that way.
    static bool movesAlong(const UIScrollView* s, double low, double high, bool alwaysBounce) {
        return high > low || (s->bounces_ && alwaysBounce);
    }
    static double dragged(double wanted, double low, double high, double extent, bool bouncing) {
        if (!bouncing) return std::clamp(wanted, low, high);
        if (wanted < low) return low - uikit::rubberBand(low - wanted, extent);
        if (wanted > high) return high + uikit::rubberBand(wanted - high, extent);
        return wanted;
    }
    static CGPoint dragged(const UIScrollView* s, CGPoint wanted) {
        CGPoint low = s->minimumContentOffset(), high = s->maximumContentOffset();
        CGSize extent = s->bounds().size;
        bool horizontal = s->bounces_ && movesAlong(s, low.x, high.x, s->alwaysBounceHorizontal_),
             vertical = s->bounces_ && movesAlong(s, low.y, high.y, s->alwaysBounceVertical_);
        return {dragged(wanted.x, low.x, high.x, extent.width, horizontal),
                dragged(wanted.y, low.y, high.y, extent.height, vertical)};
    }
    // A flick turns to the next page its way; a slow release settles on the nearest page.
    static double page(double offset, double velocity, double pageLength) {
        if (pageLength <= 0) return offset;
        double pages = offset / pageLength;
        return pageLength * (velocity > 0   ? std::ceil(pages)
                             : velocity < 0 ? std::floor(pages)
                                            : std::round(pages));
    }
    static CGPoint releaseTarget(const UIScrollView* s, CGPoint velocity) {
        CGPoint at = s->contentOffset();
        if (!s->pagingEnabled_)
            return within(s, uikit::decelerationTarget(at, velocity, s->decelerationRate_));
        CGSize pageSize = s->bounds().size;
        return within(s, {page(at.x, velocity.x, pageSize.width), page(at.y, velocity.y, pageSize.height)});
    }

    // ---- dragging, and what follows the release

    static void stopMoving(UIScrollView* s) {
        s->motion_.stop();
        s->decelerating_ = false;
    }
    static void release(UIScrollView* s, CGPoint velocity) {
        CGPoint at = s->contentOffset(), target = releaseTarget(s, velocity);
        tellDelegate(s, "scrollViewWillEndDragging:withVelocity:targetContentOffset:", velocity, &target);
        bool decelerate = target != at;
        s->dragging_ = false;
        tellDelegate(s, "scrollViewDidEndDragging:willDecelerate:", decelerate);
        if (!decelerate) return;
        s->decelerating_ = true;
        tellDelegate(s, "scrollViewWillBeginDecelerating:");
        // Pages and edges snap into place briskly, whatever rate the free deceleration has.
        bool snapping = s->pagingEnabled_ || within(s, at) != at;
        double rate = snapping ? UIScrollViewDecelerationRateFast : s->decelerationRate_;
        s->motion_.decelerate(s, target, rate, [s] {
            s->decelerating_ = false;
            tellDelegate(s, "scrollViewDidEndDecelerating:");
        });
    }
    static void handlePan(objc::Object* self, objc::SEL, UIPanGestureRecognizer* pan) {
        UIScrollView* s = scroll(self);
        switch (pan->state()) {
            case UIGestureRecognizerState::began:
                stopMoving(s);
                s->dragging_ = true;
                s->dragStartOffset_ = s->contentOffset();
                tellDelegate(s, "scrollViewWillBeginDragging:");
                [[fallthrough]];
            case UIGestureRecognizerState::changed: {
                CGPoint moved = pan->translationInView(s);
                s->setContentOffset(
                    dragged(s, {s->dragStartOffset_.x - moved.x, s->dragStartOffset_.y - moved.y}));
                break;
            }
            case UIGestureRecognizerState::ended: {
                // The finger's velocity in points per second; the content's runs the other way, per ms.
                CGPoint finger = pan->velocityInView(s);
                release(s, {-finger.x / 1000, -finger.y / 1000});
                break;
            }
            case UIGestureRecognizerState::cancelled:
                release(s, {});
                break;
            default:
                break;
        }
    }
    // The pan begins only for a drag mostly along an axis the content can move along; other recognisers
    // are none of the scroll view's business.
    static bool gestureRecognizerShouldBegin(objc::Object* self, objc::SEL, UIGestureRecognizer* recognizer) {
        UIScrollView* s = scroll(self);
        if (recognizer != s->pan_.get()) return true;
        CGPoint moved = s->pan_->translationInView(s), low = s->minimumContentOffset(),
                high = s->maximumContentOffset();
        return std::abs(moved.x) > std::abs(moved.y)
                   ? movesAlong(s, low.x, high.x, s->alwaysBounceHorizontal_)
                   : movesAlong(s, low.y, high.y, s->alwaysBounceVertical_);
    }
    // The scroll view's own pan: a finger coming down stops the content where it is, before any drag.
    static void panTouchesBegan(objc::Object* self, objc::SEL cmd, objc::Object* touches,
                                objc::Object* event) {
        objc::sendSuper<void(objc::id, objc::id)>(panClass(), self, cmd, touches, event);
        if (auto s = objc::cast<UIScrollView>(static_cast<UIPanGestureRecognizer*>(self)->view()))
            stopMoving(s.get());
    }
    static objc::Class panClass() {
        static const objc::Class cls =
            objc::ClassBuilder<UIPanGestureRecognizer>("UIScrollViewPanGestureRecognizer",
                                                       UIPanGestureRecognizer::staticClass())
                .method("touchesBegan:withEvent:", panTouchesBegan)
                .get();
        return cls;
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UIScrollView> b("UIScrollView", UIView::staticClass());
        addAccessors<&UIScrollView::contentSize_>(b, "contentSize", "setContentSize:");
        addAccessors<&UIScrollView::contentInset_>(b, "contentInset", "setContentInset:");
        addAccessors<&UIScrollView::bounces_>(b, "bounces", "setBounces:");
        addAccessors<&UIScrollView::alwaysBounceVertical_>(b, "alwaysBounceVertical",
                                                           "setAlwaysBounceVertical:");
        addAccessors<&UIScrollView::alwaysBounceHorizontal_>(b, "alwaysBounceHorizontal",
                                                             "setAlwaysBounceHorizontal:");
        addAccessors<&UIScrollView::pagingEnabled_>(b, "isPagingEnabled", "setPagingEnabled:");
        addAccessors<&UIScrollView::insetAdjustment_>(b, "contentInsetAdjustmentBehavior",
                                                      "setContentInsetAdjustmentBehavior:");
        return b.method("initWithFrame:", initWithFrame)
            .method("adjustedContentInset", adjustedContentInset)
            .method("layoutSubviews", layoutSubviews)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("contentOffset", contentOffset)
            .method("setContentOffset:", setContentOffset)
            .method("setContentOffset:animated:", setContentOffsetAnimated)
            .method("scrollRectToVisible:animated:", scrollRectToVisible)
            .method("isScrollEnabled", Accessor<&UIScrollView::scrollEnabled_>::get)
            .method("setScrollEnabled:", setScrollEnabled)
            .method("isDragging", Accessor<&UIScrollView::dragging_>::get)
            .method("isDecelerating", Accessor<&UIScrollView::decelerating_>::get)
            .method("decelerationRate", Accessor<&UIScrollView::decelerationRate_>::get)
            .method("setDecelerationRate:", setDecelerationRate)
            .method("panGestureRecognizer", Accessor<&UIScrollView::pan_>::get)
            .method("handlePan:", handlePan)
            .method("gestureRecognizerShouldBegin:", gestureRecognizerShouldBegin)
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
    UIEdgeInsets inset = adjustedContentInset();
    return {-inset.left, -inset.top};
}

CGPoint UIScrollView::maximumContentOffset() const {
    UIEdgeInsets inset = adjustedContentInset();
    CGSize content = contentSize(), shown = bounds().size;
    CGPoint low = minimumContentOffset();
    return {std::max(low.x, content.width + inset.right - shown.width),
            std::max(low.y, content.height + inset.bottom - shown.height)};
}
