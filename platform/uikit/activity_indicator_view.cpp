#include "platform/uikit/activity_indicator_view.h"

#include "platform/uikit/accessor.h"

struct UIActivityIndicatorViewMethods {
    static UIActivityIndicatorView* indicator(objc::Object* self) {
        return static_cast<UIActivityIndicatorView*>(self);
    }

    static objc::Ref<> initWithStyle(objc::Object* self, objc::SEL, long style) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{{0, 0}, {37, 37}});
        indicator(self)->style_ = style;
        indicator(self)->setHidden(true);
        return me;
    }
    static void startAnimating(objc::Object* self, objc::SEL) {
        indicator(self)->animating_ = true;
        indicator(self)->setHidden(false);
    }
    static void stopAnimating(objc::Object* self, objc::SEL) {
        indicator(self)->animating_ = false;
        if (indicator(self)->hidesWhenStopped_) indicator(self)->setHidden(true);
    }

    static objc::Class define() {
        objc::ClassBuilder<UIActivityIndicatorView> b("UIActivityIndicatorView", UIView::staticClass());
        uikit::addAccessors<&UIActivityIndicatorView::hidesWhenStopped_>(b, "hidesWhenStopped",
                                                                         "setHidesWhenStopped:");
        return b.method("initWithActivityIndicatorStyle:", initWithStyle)
            .method("startAnimating", startAnimating)
            .method("stopAnimating", stopAnimating)
            .method("isAnimating", uikit::Accessor<&UIActivityIndicatorView::animating_>::get)
            .method("activityIndicatorViewStyle", uikit::Accessor<&UIActivityIndicatorView::style_>::get)
            .get();
    }
};

objc::Class UIActivityIndicatorView::staticClass() {
    static const objc::Class cls = UIActivityIndicatorViewMethods::define();
    return cls;
}

objc::Ref<UIActivityIndicatorView> UIActivityIndicatorView::make(UIActivityIndicatorViewStyle style) {
    auto made = staticClass()->createInstance();
    return objc::cast<UIActivityIndicatorView>(objc::send<objc::Ref<>(long)>(
        made.get(), "initWithActivityIndicatorStyle:", static_cast<long>(style)));
}

namespace {
[[maybe_unused]] const objc::Class registered = UIActivityIndicatorView::staticClass();
}  // namespace
