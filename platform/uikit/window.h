#pragma once
// Windows: root views that hold a root view controller, receive events and can be the key window.
#include "platform/uikit/event.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/view.h"
#include "platform/uikit/view_controller.h"

class UIWindow : public UIView {
public:
    static objc::Class staticClass();
    // A window the size of the main screen, listed by the application.
    static objc::Ref<UIWindow> make();

    objc::Ref<UIViewController> rootViewController() const {
        return objc::send<objc::Ref<UIViewController>>(this, "rootViewController");
    }
    void setRootViewController(UIViewController* controller) {
        objc::send<void(objc::id)>(this, "setRootViewController:", controller);
    }
    void makeKeyAndVisible() { objc::send<void>(this, "makeKeyAndVisible"); }
    bool isKeyWindow() const { return objc::send<bool>(this, "isKeyWindow"); }
    // The screen it shows on: the device's one screen.
    objc::Ref<UIScreen> screen() const { return objc::send<objc::Ref<UIScreen>>(this, "screen"); }
    void sendEvent(UIEvent* event) { objc::send<void(objc::id)>(this, "sendEvent:", event); }

private:
    friend struct UIWindowMethods;
    objc::Ref<UIViewController> root_;
};
