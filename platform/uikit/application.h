#pragma once
// The application: its windows, the key window, the event entry point and the foreground/background state.
#include <vector>

#include "platform/uikit/event.h"
#include "platform/uikit/responder.h"
#include "platform/uikit/window.h"

enum class UIApplicationState : long { active = 0, inactive = 1, background = 2 };

inline constexpr const char* UIApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* UIApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr const char* UIApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* UIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* UIApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

class UIApplication : public UIResponder {
public:
    static objc::Class staticClass();
    static UIApplication* sharedApplication();

    const std::vector<objc::Ref<UIWindow>>& windows() const { return windows_; }
    objc::Ref<UIWindow> keyWindow() const { return objc::send<objc::Ref<UIWindow>>(this, "keyWindow"); }
    UIApplicationState applicationState() const {
        return static_cast<UIApplicationState>(objc::send<long>(this, "applicationState"));
    }
    // See background_tasks.h.
    unsigned long beginBackgroundTask(NSBlock* expirationHandler) {
        return objc::send<unsigned long(objc::id)>(
            this, "beginBackgroundTaskWithExpirationHandler:", expirationHandler);
    }
    void endBackgroundTask(unsigned long task) { objc::send<void>(this, "endBackgroundTask:", task); }
    double backgroundTimeRemaining() const { return objc::send<double>(this, "backgroundTimeRemaining"); }

    // Every touch event enters here, as on the device; hooks on sendEvent: see them all.
    void sendEvent(UIEvent* event) { objc::send<void(objc::id)>(this, "sendEvent:", event); }
    // Sends `action` to `target`, with `sender` (and `event`) as its colons ask. Without a target it goes to
    // the first responder, else to the sender's view (the sender itself when it is a responder), and up the
    // responder chain from there to the first that responds. Whether anyone took it.
    bool sendAction(objc::SEL action, objc::Object* target, objc::Object* sender, UIEvent* event = nullptr) {
        return objc::send<bool(objc::SEL, objc::id, objc::id, objc::id)>(
            this, "sendAction:to:from:forEvent:", action, target, sender, event);
    }

    // Held weakly, as the platform holds it: the app keeps its delegate alive.
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* delegate) { objc::send<void(objc::id)>(this, "setDelegate:", delegate); }

    // The device side. Each moves the state the way the system does and posts the platform's notifications:
    // inactive then background; foreground then active; a memory warning. The move into and out of the
    // background goes through the application's private _applicationDidEnterBackground and
    // _applicationWillEnterForeground, which tell the delegate and post the notification.
    void enterBackground();
    void enterForeground();
    void receiveMemoryWarning();
    // The person switches between light and dark: every view and controller on screen hears
    // traitCollectionDidChange: with the collection it had before.
    void setInterfaceStyle(UIUserInterfaceStyle style);

    // Windows join the list when made and become key when asked.
    void addWindow(UIWindow* window);
    void makeKey(UIWindow* window);

private:
    friend struct UIApplicationMethods;
    UIApplication() = default;
    void moveTo(UIApplicationState state, const char* notification);

    std::vector<objc::Ref<UIWindow>> windows_;
    objc::WeakRef<UIWindow> key_;
    objc::WeakRef<objc::Object> delegate_;
    UIApplicationState state_ = UIApplicationState::active;
};
