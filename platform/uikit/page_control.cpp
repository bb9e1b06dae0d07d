#include "platform/uikit/page_control.h"

#include <algorithm>

#include "platform/uikit/accessor.h"

struct UIPageControlMethods {
    static UIPageControl* control(objc::Object* self) { return static_cast<UIPageControl*>(self); }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(UIPageControl::staticClass(), self, cmd, frame);
        control(self)->tint_ = UIColor::white(1, 0.35);
        control(self)->currentTint_ = UIColor::white(1);
        return me;
    }

    static void setNumberOfPages(objc::Object* self, objc::SEL, long pages) {
        UIPageControl* c = control(self);
        c->pages_ = std::max(0L, pages);
        auto& indicators = c->indicators_;
        while (static_cast<long>(indicators.size()) > c->pages_) {
            indicators.back()->removeFromSuperview();
            indicators.pop_back();
        }
        while (static_cast<long>(indicators.size()) < c->pages_) {
            indicators.push_back(UIView::make());
            indicators.back()->setUserInteractionEnabled(false);
            indicators.back()->layer()->setCornerRadius(UIPageControl::kIndicatorSize / 2);
            c->addSubview(indicators.back());
        }
        c->setCurrentPage(c->current_);
        c->setNeedsLayout();
    }
    static void setCurrentPage(objc::Object* self, objc::SEL, long page) {
        UIPageControl* c = control(self);
        c->current_ = std::clamp(page, 0L, std::max(0L, c->pages_ - 1));
        c->setNeedsLayout();
    }
    template <auto Member>
    static void setTint(objc::Object* self, objc::SEL, UIColor* color) {
        control(self)->*Member = color;
        control(self)->setNeedsLayout();
    }

    // The indicators sit in a row centred in the control.
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UIPageControl::staticClass(), self, cmd);
        UIPageControl* c = control(self);
        CGRect b = c->bounds();
        double rowWidth = static_cast<double>(c->pages_) * UIPageControl::kIndicatorPitch;
        double x = CGRectGetMidX(b) - rowWidth / 2 +
                   (UIPageControl::kIndicatorPitch - UIPageControl::kIndicatorSize) / 2;
        double y = CGRectGetMidY(b) - UIPageControl::kIndicatorSize / 2;
        for (long page = 0; page < c->pages_; ++page) {
            const auto& indicator = c->indicators_[static_cast<std::size_t>(page)];
            indicator->setFrame({{x + static_cast<double>(page) * UIPageControl::kIndicatorPitch, y},
                                 {UIPageControl::kIndicatorSize, UIPageControl::kIndicatorSize}});
            indicator->setBackgroundColor(page == c->current_ ? c->currentTint_ : c->tint_);
        }
    }

    static void touchesEnded(objc::Object* self, objc::SEL cmd, objc::Object* touches, UIEvent* event) {
        UIPageControl* c = control(self);
        if (c->isEnabled() && event && !event->touches().empty() && c->pages_ > 0) {
            CGPoint at = event->touches().front()->locationInView(c);
            CGRect current = c->indicators_[static_cast<std::size_t>(c->current_)]->frame();
            long page = c->current_ + (at.x < CGRectGetMidX(current) ? -1 : 1);
            if (c->pointInside(at, event) && page >= 0 && page < c->pages_) {
                c->setCurrentPage(page);
                c->sendActionsForControlEvents(UIControlEventValueChanged);
            }
        }
        objc::sendSuper<void(objc::id, objc::id)>(UIPageControl::staticClass(), self, cmd, touches, event);
    }

    static objc::Class define() {
        using uikit::Accessor;
        return objc::ClassBuilder<UIPageControl>("UIPageControl", UIControl::staticClass())
            .method("initWithFrame:", initWithFrame)
            .method("numberOfPages", Accessor<&UIPageControl::pages_>::get)
            .method("setNumberOfPages:", setNumberOfPages)
            .method("currentPage", Accessor<&UIPageControl::current_>::get)
            .method("setCurrentPage:", setCurrentPage)
            .method("pageIndicatorTintColor", Accessor<&UIPageControl::tint_>::get)
            .method("setPageIndicatorTintColor:", setTint<&UIPageControl::tint_>)
            .method("currentPageIndicatorTintColor", Accessor<&UIPageControl::currentTint_>::get)
            .method("setCurrentPageIndicatorTintColor:", setTint<&UIPageControl::currentTint_>)
            .method("layoutSubviews", layoutSubviews)
            .method("touchesEnded:withEvent:", touchesEnded)
            .method("_ownsSingleTap", UIControl::ownsSingleTapWhenEnabled)
            .get();
    }
};

objc::Class UIPageControl::staticClass() {
    static const objc::Class cls = UIPageControlMethods::define();
    return cls;
}

[[maybe_unused]] const objc::Class registered = UIPageControl::staticClass();

objc::Ref<UIPageControl> UIPageControl::make(long numberOfPages, CGRect frame) {
    auto made = objc::cast<UIPageControl>(UIView::make(frame, staticClass()));
    made->setNumberOfPages(numberOfPages);
    return made;
}
