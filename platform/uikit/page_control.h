#pragma once
// Page controls: a row of page indicators, one of them current. A tap beside the current indicator
// moves one page towards the tap and sends value-changed.
#include "platform/uikit/control.h"

class UIPageControl : public UIControl {
public:
    static objc::Class staticClass();
    static objc::Ref<UIPageControl> make(long numberOfPages = 0, CGRect frame = {});

    // The indicators' size and the distance between their centres.
    static constexpr double kIndicatorSize = 7, kIndicatorPitch = 16;

    long numberOfPages() const { return objc::send<long>(this, "numberOfPages"); }
    // Fewer pages pull the current page back to the last one.
    void setNumberOfPages(long n) { objc::send<void>(this, "setNumberOfPages:", n); }
    long currentPage() const { return objc::send<long>(this, "currentPage"); }
    // Clamped to the pages there are; in code it sends no action, as on the platform.
    void setCurrentPage(long page) { objc::send<void>(this, "setCurrentPage:", page); }
    objc::Ref<UIColor> pageIndicatorTintColor() const {
        return objc::send<objc::Ref<UIColor>>(this, "pageIndicatorTintColor");
    }
    void setPageIndicatorTintColor(UIColor* c) {
        objc::send<void(objc::id)>(this, "setPageIndicatorTintColor:", c);
    }
    objc::Ref<UIColor> currentPageIndicatorTintColor() const {
        return objc::send<objc::Ref<UIColor>>(this, "currentPageIndicatorTintColor");
    }
    void setCurrentPageIndicatorTintColor(UIColor* c) {
        objc::send<void(objc::id)>(this, "setCurrentPageIndicatorTintColor:", c);
    }
    // The indicator views, one per page, placed by layoutSubviews and tinted by whether their page is
    // current.
    const std::vector<objc::Ref<UIView>>& indicators() const { return indicators_; }

private:
    friend struct UIPageControlMethods;
    long pages_ = 0, current_ = 0;
    objc::Ref<UIColor> tint_, currentTint_;
    std::vector<objc::Ref<UIView>> indicators_;
};
