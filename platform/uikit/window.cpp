#include "platform/uikit/window.h"

#include "platform/uikit/application.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/touch_delivery.h"
#include "platform/uikit/view_controller.h"

struct UIWindowMethods {
    static UIWindow* window(objc::Object* self) { return static_cast<UIWindow*>(self); }

    static objc::Ref<UIViewController> root(objc::Object* self, objc::SEL) { return window(self)->root_; }
    static void setRoot(objc::Object* self, objc::SEL, UIViewController* controller) {
        UIWindow* w = window(self);
        objc::Ref<UIViewController> old = w->root_;
        if (old.get() == controller) return;
        bool onScreen = !w->isHidden();
        if (onScreen && old) old->beginAppearanceTransition(false, false);
        w->root_ = controller;
        if (controller) {
            auto view = controller->view();
            view->setFrame(w->bounds());
            if (onScreen) controller->beginAppearanceTransition(true, false);
            w->addSubview(view);
        }
        if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
        if (onScreen && old) old->endAppearanceTransition();
        if (onScreen && controller) controller->endAppearanceTransition();
    }
    static void makeKeyAndVisible(objc::Object* self, objc::SEL) {
        UIWindow* w = window(self);
        UIApplication::sharedApplication()->makeKey(w);
        if (!w->isHidden()) return;
        w->setHidden(false);
        if (auto controller = w->root_) {
            controller->beginAppearanceTransition(true, false);
            controller->endAppearanceTransition();
        }
    }
    static bool isKeyWindow(objc::Object* self, objc::SEL) {
        return UIApplication::sharedApplication()->keyWindow().get() == self;
    }
    static objc::Ref<UIScreen> screen(objc::Object*, objc::SEL) {
        return objc::Ref<UIScreen>(UIScreen::mainScreen());
    }
    static UIEdgeInsets safeAreaInsets(objc::Object*, objc::SEL) {
        return UIScreen::mainScreen()->safeAreaInsets();
    }
    static objc::Ref<UIResponder> nextResponder(objc::Object*, objc::SEL) {
        return objc::Ref<UIResponder>(UIApplication::sharedApplication());
    }
    static void sendEvent(objc::Object* self, objc::SEL, UIEvent* event) {
        uikit::deliverTouches(window(self), event);
    }

    static objc::Class define() {
        return objc::ClassBuilder<UIWindow>("UIWindow", UIView::staticClass())
            .method("rootViewController", root)
            .method("setRootViewController:", setRoot)
            .method("makeKeyAndVisible", makeKeyAndVisible)
            .method("isKeyWindow", isKeyWindow)
            .method("screen", screen)
            .method("safeAreaInsets", safeAreaInsets)
            .method("nextResponder", nextResponder)
            .method("sendEvent:", sendEvent)
            .get();
    }
};

objc::Class UIWindow::staticClass() {
    static const objc::Class cls = UIWindowMethods::define();
    return cls;
}

objc::Ref<UIWindow> UIWindow::make() {
    auto window = objc::cast<UIWindow>(UIView::make(UIScreen::mainScreen()->bounds(), staticClass()));
    window->setHidden(true);
    UIApplication::sharedApplication()->addWindow(window);
    return window;
}
