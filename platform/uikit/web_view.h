#pragma once
// Web content: a view whose scroll view (a WKScrollView) holds the page, scrolling it both ways. Nothing is
// loaded or drawn; the page's size is what a test says it is.
#include "platform/uikit/scroll_view.h"

class WKWebView : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<WKWebView> make(CGRect frame);

    objc::Ref<UIScrollView> scrollView() const {
        return objc::send<objc::Ref<UIScrollView>>(this, "scrollView");
    }
    // The page laid out at `size`: the scroll view's content, and a content view filling it.
    void setPageSize(CGSize size);

private:
    friend struct WKWebViewMethods;
    objc::Ref<UIScrollView> scrollView_;
    objc::Ref<UIView> contentView_;
};
