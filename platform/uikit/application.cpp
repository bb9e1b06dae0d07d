/*
 * Implements the application object's messages as static functions registered on a runtime class,
 * so calls made through objc::send, and any hooks on those selectors, reach them. One process-wide
 * instance keeps the window list, a weak key window, a weak delegate and the foreground/background
 * state. enterBackground and enterForeground move that state in steps and post a notification at
 * each step. The background edge goes through private selectors that also tell the delegate. Touch
 * events fan out to the windows their touches began in, and actions find a receiver either
 * directly or by walking the responder chain.
 */
#include "platform/uikit/application.h"

#include <algorithm>

#include "platform/foundation/nsarray.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/background_tasks.h"
#include "platform/uikit/event.h"
#include "platform/uikit/rotation.h"
#include "platform/uikit/window.h"

struct UIApplicationMethods {
    static UIApplication* app(objc::Object* self) { return static_cast<UIApplication*>(self); }

    static objc::Ref<UIApplication> shared(objc::Object*, objc::SEL) {
        return objc::Ref<UIApplication>(UIApplication::sharedApplication());
    }
    static objc::Ref<NSArray> windows(objc::Object* self, objc::SEL) {
        return NSArray::make({app(self)->windows_.begin(), app(self)->windows_.end()});
    }
    // Weak, so a key window that has been released reads as nil rather than being kept alive by
    // the application.
    static objc::Ref<UIWindow> keyWindow(objc::Object* self, objc::SEL) { return app(self)->key_.lock(); }
    static long applicationState(objc::Object* self, objc::SEL) {
        return static_cast<long>(app(self)->state_);
    }

    // Each window gets the touches that began in it.
    static void sendEvent(objc::Object*, objc::SEL, UIEvent* event) {
        if (!event) return;
        // Collects each touch's window once, in the order first seen, so a window holding several
        // touches receives the event a single time; touches without a window are skipped.
        std::vector<objc::Ref<UIWindow>> windows;
        for (const auto& touch : event->touches())
            if (auto w = touch->window(); w && std::find(windows.begin(), windows.end(), w) == windows.end())
                windows.push_back(w);
        for (const auto& w : windows) w->sendEvent(event);
    }

    // A bar button item is not a responder: its chain starts at the view that shows it.
    static objc::Ref<UIResponder> responderOf(objc::Object* sender) {
        if (auto responder = objc::cast<UIResponder>(sender)) return responder;
        if (sender && objc::respondsToSelector(sender, objc::sel("view")))
            return objc::send<objc::Ref<UIResponder>>(sender, "view");
        return nullptr;
    }
    static bool sendAction(objc::Object*, objc::SEL, objc::SEL action, objc::Object* target,
                           objc::Object* sender, UIEvent* event) {
        // A null selector is refused before any search, and an explicit target is used as it is,
        // without checking that it implements the action.
        if (!action) return false;
        objc::Ref<> receiver(target);
        if (!receiver) {
            auto at = uikit::firstResponder();
            if (!at) at = responderOf(sender);
            while (at && !objc::respondsToSelector(at.get(), action)) at = at->nextResponder();
            receiver = at;
        }
        if (!receiver) return false;
        auto name = objc::selName(action);
        // The argument count comes from the colons in the selector's name: save passes nothing,
        // save: passes the sender, and handle:forEvent: (two colons) passes the sender and the
        // event.
        switch (std::count(name.begin(), name.end(), ':')) {
            case 0:
                objc::send<void>(receiver.get(), action);
                break;
            case 1:
                objc::send<void(objc::id)>(receiver.get(), action, sender);
                break;
            default:
                objc::send<void(objc::id, objc::id)>(receiver.get(), action, sender, event);
        }
        return true;
    }

    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return app(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* delegate) {
        app(self)->delegate_ = delegate;
    }
    // Optional delegate methods are sent only when the delegate implements them, with the
    // application as the argument.
    static void tellDelegate(UIApplication* a, const char* selector) {
        auto delegate = a->delegate_.lock();
        if (objc::respondsToSelector(delegate.get(), objc::sel(selector)))
            objc::send<void(objc::id)>(delegate.get(), selector, a);
    }
    // The delegate hears applicationDidEnterBackground: after the state already reads background
    // and before observers get the notification.
    static void didEnterBackground(objc::Object* self, objc::SEL) {
        app(self)->state_ = UIApplicationState::background;
        tellDelegate(app(self), "applicationDidEnterBackground:");
        NSNotificationCenter::defaultCenter()->post(UIApplicationDidEnterBackgroundNotification, self);
    }
    static void willEnterForeground(objc::Object* self, objc::SEL) {
        // Leaves the state at inactive; enterForeground makes it active afterwards.
        app(self)->state_ = UIApplicationState::inactive;
        tellDelegate(app(self), "applicationWillEnterForeground:");
        NSNotificationCenter::defaultCenter()->post(UIApplicationWillEnterForegroundNotification, self);
    }
    // The interface's orientation, which the status bar follows.
    static long statusBarOrientation(objc::Object*, objc::SEL) {
        return static_cast<long>(uikit::interfaceOrientation());
    }

    static objc::Class define() {
        return objc::ClassBuilder<UIApplication>("UIApplication", UIResponder::staticClass())
            .classMethod("sharedApplication", shared)
            .method("windows", windows)
            .method("keyWindow", keyWindow)
            .method("statusBarOrientation", statusBarOrientation)
            .method("applicationState", applicationState)
            .method("sendEvent:", sendEvent)
            .method("sendAction:to:from:forEvent:", sendAction)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("_applicationDidEnterBackground", didEnterBackground)
            .method("_applicationWillEnterForeground", willEnterForeground)
            .get();
    }
};

objc::Class UIApplication::staticClass() {
    // Built on the first call and reused after that, so the class is defined once however many
    // callers ask for it.
    static const objc::Class cls = UIApplicationMethods::define();
    return cls;
}

UIApplication* UIApplication::sharedApplication() {
    // Lives as long as the process, as the application object does.
    static UIApplication* const app = [] {
        // setIsa ties the instance to the runtime class, so messages sent to it dispatch to the
        // functions registered in define.
        auto* a = new UIApplication;
        a->setIsa(staticClass());
        return a;
    }();
    return app;
}

void UIApplication::addWindow(UIWindow* window) {
    // Duplicates are ignored, so makeKey can add a window that is already listed.
    if (std::find(windows_.begin(), windows_.end(), objc::Ref<UIWindow>(window)) == windows_.end())
        windows_.emplace_back(window);
}
void UIApplication::makeKey(UIWindow* window) {
    addWindow(window);
    // key_ holds the window weakly; the strong reference stays in windows_.
    key_ = window;
}

void UIApplication::moveTo(UIApplicationState state, const char* notification) {
    // The state changes before the post, so observers already read the new state.
    state_ = state;
    NSNotificationCenter::defaultCenter()->post(notification, this);
}

void UIApplication::enterBackground() {
    // A second call while in the background posts nothing. From active, the app goes inactive with
    // WillResignActive, the background clock starts, and the private selector finishes the move to
    // background.
    if (state_ == UIApplicationState::background) return;
    moveTo(UIApplicationState::inactive, UIApplicationWillResignActiveNotification);
    uikit::backgroundTimeStarts();
    objc::send<void>(this, "_applicationDidEnterBackground");
}
void UIApplication::enterForeground() {
    // Only leaves the background. The background clock stops before the delegate and observers are
    // told, then DidBecomeActive follows from inactive.
    if (state_ != UIApplicationState::background) return;
    uikit::backgroundTimeStops();
    objc::send<void>(this, "_applicationWillEnterForeground");
    moveTo(UIApplicationState::active, UIApplicationDidBecomeActiveNotification);
}
namespace {

void tellStyleChanged(UIView* view, UITraitCollection* previous) {
    // The view is told first, then the controller it belongs to, then each subview in turn, depth
    // first.
    objc::send<void(objc::id)>(view, "traitCollectionDidChange:", previous);
    if (auto controller = view->viewController())
        objc::send<void(objc::id)>(controller.get(), "traitCollectionDidChange:", previous);
    // The subview list is held in a local copy, so a handler that adds or removes subviews does
    // not disturb the walk.
    for (auto subviews = view->subviews(); const auto& sub : subviews) tellStyleChanged(sub, previous);
}

}  // namespace

void UIApplication::setInterfaceStyle(UIUserInterfaceStyle style) {
    // Captured before the style changes, since every listener receives the old collection.
    auto previous = UITraitCollection::current();
    uikit::setCurrentInterfaceStyle(style);
    // Setting the style that is already current notifies no one.
    if (previous->userInterfaceStyle() == uikit::currentInterfaceStyle()) return;
    // Iterates a copy of the window list, so a handler that adds a window cannot invalidate the
    // loop.
    for (auto windows = windows_; const auto& window : windows) tellStyleChanged(window, previous);
}

void UIApplication::receiveMemoryWarning() {
    // Only posts; the application state is left as it is.
    NSNotificationCenter::defaultCenter()->post(UIApplicationDidReceiveMemoryWarningNotification, this);
}
