#include "platform/uikit/screen.h"

#include "platform/services/notification_center.h"
#include "platform/uikit/accessor.h"

struct UIScreenMethods {
    static objc::Ref<UIScreen> mainScreen(objc::Object*, objc::SEL) { return objc::Ref<UIScreen>(UIScreen::mainScreen()); }

    static objc::Class define() {
        using uikit::Accessor;
        return objc::ClassBuilder<UIScreen>("UIScreen", objc::rootClass())
            .classMethod("mainScreen", mainScreen)
            .method("bounds", Accessor<&UIScreen::bounds_>::get)
            .method("nativeBounds", Accessor<&UIScreen::bounds_>::get)
            .method("scale", Accessor<&UIScreen::scale_>::get)
            .method("nativeScale", Accessor<&UIScreen::scale_>::get)
            .method("isCaptured", Accessor<&UIScreen::captured_>::get)
            .get();
    }
};

objc::Class UIScreen::staticClass() {
    static const objc::Class cls = UIScreenMethods::define();
    return cls;
}

UIScreen* UIScreen::mainScreen() {
    // Lives as long as the process: windows and observers may outlive any static.
    static UIScreen* const screen = [] {
        auto* s = new UIScreen;
        s->setIsa(staticClass());
        return s;
    }();
    return screen;
}

void UIScreen::setCaptured(bool captured) {
    if (captured_ == captured) return;
    captured_ = captured;
    NSNotificationCenter::defaultCenter()->post(UIScreenCapturedDidChangeNotification, this);
}
