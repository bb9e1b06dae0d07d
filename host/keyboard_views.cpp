#include "host/keyboard_views.h"

#include "host/host_class.h"

namespace host {

struct KeyboardViewMethods {
    // The app shows its logo by default.
    static bool shouldHideLogo(objc::Object*, objc::SEL) { return false; }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(WBMainInputView::staticClass(), self, cmd);
        auto* bar = static_cast<WBMainInputView*>(self);
        bar->logo_->setFrame({{8, 8}, {28, 28}});
        bar->logo_->setHidden(objc::send<bool>(self, "shouldHideLogoForAccessoryView"));
    }
};

objc::Class WBMainInputView::staticClass() {
    using M = KeyboardViewMethods;
    static const objc::Class cls = HostClass<WBMainInputView>(kClassName, UIView::staticClass())
                                       .method("shouldHideLogoForAccessoryView", M::shouldHideLogo)
                                       .method("layoutSubviews", M::layoutSubviews)
                                       .get();
    return cls;
}

objc::Ref<WBMainInputView> WBMainInputView::make(double width) {
    auto bar =
        objc::cast<WBMainInputView>(UIView::make({{0, 0}, {width, 44}}, requireClass<WBMainInputView>()));
    bar->logo_ = UIImageView::make(UIImage::systemImage("message.fill").get());
    bar->addSubview(bar->logo_.get());
    return bar;
}

}  // namespace host
