#pragma once
// The application's delegate: AppDelegate carries the life-cycle callbacks, MicroMessengerAppDelegate is the
// class the app actually makes. Going to the background, the app saves its state; coming back, it refreshes.
// The app's delegate is also its notification centre's: a tapped notification goes to its
// NotificationActionsMgr. GlobalInstance is the delegate of the app running now.
#include "platform/objc/runtime.h"

namespace host {

class AppDelegate : public objc::Object {
public:
    static constexpr const char* kClassName = "AppDelegate";
    static objc::Class staticClass();

    int backgroundEntries = 0, foregroundEntries = 0;
};

class MicroMessengerAppDelegate : public AppDelegate {
public:
    static constexpr const char* kClassName = "MicroMessengerAppDelegate";
    static objc::Class staticClass();
    // Nothing when this host lacks the class.
    static objc::Ref<MicroMessengerAppDelegate> make();

    objc::Ref<> viewControllerManager;  // m_appViewControllerMgr
    objc::Ref<> notificationActions;    // m_notificationActionsMgr
};

}  // namespace host
