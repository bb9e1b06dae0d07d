#include "host/desktop_login.h"

#include "host/host_class.h"
#include "platform/uikit/label.h"
#include "platform/uikit/navigation_controller.h"

namespace host {

struct DesktopLoginMethods {
    static ExtraDeviceLoginViewController* screen(objc::Object* self) {
        return static_cast<ExtraDeviceLoginViewController*>(self);
    }
    static void onTapConfirmButton(objc::Object* self, objc::SEL) {
        ++static_cast<MultiDeviceCardLoginContentView*>(self)->confirmations_;
    }
    static void cardLayout(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(MultiDeviceCardLoginContentView::staticClass(), self, cmd);
    }
    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(ExtraDeviceLoginViewController::staticClass(), self, cmd);
        ExtraDeviceLoginViewController* s = screen(self);
        s->setTitle("登录确认");
        double width = s->view()->bounds().size.width;
        s->card_ = objc::cast<MultiDeviceCardLoginContentView>(
            UIView::make({{16, 120}, {width - 32, 160}}, requireClass<MultiDeviceCardLoginContentView>()));
        s->card_->addSubview(UILabel::make("Mac 微信登录确认", {{16, 16}, {width - 64, 24}}).get());
        s->view()->addSubview(s->card_.get());
        s->confirmBtn_ = UIButton::make();
        s->confirmBtn_->setTitle("登录");
        s->confirmBtn_->setFrame({{16, 300}, {width - 32, 44}});
        s->confirmBtn_->addTarget(self, objc::sel("onConfirmBtnPress:"), UIControlEventTouchUpInside);
        s->view()->addSubview(s->confirmBtn_.get());
    }
    static void onConfirmBtnPress(objc::Object* self, objc::SEL, objc::Object*) {
        screen(self)->confirmed_ = true;
    }
};

objc::Class MultiDeviceCardLoginContentView::staticClass() {
    using M = DesktopLoginMethods;
    static const objc::Class cls =
        HostClass<MultiDeviceCardLoginContentView>(kClassName, UIView::staticClass())
            .method("onTapConfirmButton", M::onTapConfirmButton)
            .method("layoutSubviews", M::cardLayout)
            .get();
    return cls;
}

objc::Class ExtraDeviceLoginViewController::staticClass() {
    using M = DesktopLoginMethods;
    using S = ExtraDeviceLoginViewController;
    static const objc::Class cls = HostClass<S>(kClassName, UIViewController::staticClass())
                                       .field<&S::confirmBtn_>("confirmBtn")
                                       .method("viewDidLoad", M::viewDidLoad)
                                       .method("onConfirmBtnPress:", M::onConfirmBtnPress)
                                       .get();
    return cls;
}

objc::Ref<ExtraDeviceLoginViewController> ExtraDeviceLoginViewController::request(
    UINavigationController* navigation) {
    auto s = objc::cast<ExtraDeviceLoginViewController>(
        UIViewController::make(requireClass<ExtraDeviceLoginViewController>()));
    navigation->push(s.get());
    s->view()->layoutIfNeeded();
    return s;
}

}  // namespace host
