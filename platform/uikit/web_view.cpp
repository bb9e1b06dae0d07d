#include "platform/uikit/web_view.h"

#include <stdexcept>

struct WKWebViewMethods {
    static objc::Ref<UIScrollView> scrollView(objc::Object* self, objc::SEL) {
        return static_cast<WKWebView*>(self)->scrollView_;
    }
    static objc::Class scrollViewClass() {
        static const objc::Class cls =
            objc::ClassBuilder<UIScrollView>("WKScrollView", UIScrollView::staticClass()).get();
        return cls;
    }
    static objc::Class contentViewClass() {
        static const objc::Class cls =
            objc::ClassBuilder<UIView>("WKContentView", UIView::staticClass()).get();
        return cls;
    }
};

objc::Class WKWebView::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<WKWebView>("WKWebView", UIView::staticClass())
                                       .method("scrollView", WKWebViewMethods::scrollView)
                                       .get();
    return cls;
}

objc::Ref<WKWebView> WKWebView::make(CGRect frame) {
    auto web = objc::cast<WKWebView>(UIView::make(frame, staticClass()));
    web->scrollView_ =
        objc::cast<UIScrollView>(UIView::make(web->bounds(), WKWebViewMethods::scrollViewClass()));
    web->contentView_ = UIView::make({}, WKWebViewMethods::contentViewClass());
    web->scrollView_->addSubview(web->contentView_);
    web->addSubview(web->scrollView_);
    return web;
}

void WKWebView::setPageSize(CGSize size) {
    scrollView_->setContentSize(size);
    contentView_->setFrame({{0, 0}, size});
}
