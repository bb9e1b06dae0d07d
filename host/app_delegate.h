#pragma once
// The application's delegate: AppDelegate carries the life-cycle callbacks, MicroMessengerAppDelegate is the
// class the app actually makes. Going to the background, the app saves its state; coming back, it refreshes.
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
};

}  // namespace host
