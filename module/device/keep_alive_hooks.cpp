// The host's application delegate and the platform's application object tell the keep-alive manager when the
// app leaves the screen and comes back; the manager starts once however many of them report one move.
#include "module/device/device_hooks.h"
#include "module/device/keep_alive_manager.h"

namespace zn {
namespace {

objc::Slot<void(objc::id)> previousDidEnterBackground, previousWillEnterForeground;
objc::Slot<void()> previousPrivateDidEnterBackground, previousPrivateWillEnterForeground;

void didEnterBackground(objc::Object* self, objc::SEL cmd, objc::Object* application) {
    previousDidEnterBackground(self, cmd, application);
    KeepAliveManager::sharedManager().handleEnterBackground();
}
void willEnterForeground(objc::Object* self, objc::SEL cmd, objc::Object* application) {
    previousWillEnterForeground(self, cmd, application);
    KeepAliveManager::sharedManager().handleEnterForeground();
}
void privateDidEnterBackground(objc::Object* self, objc::SEL cmd) {
    previousPrivateDidEnterBackground(self, cmd);
    KeepAliveManager::sharedManager().handleLater("handleEnterBackground",
                                                  KeepAliveManager::kPrivateCallDelay);
}
void privateWillEnterForeground(objc::Object* self, objc::SEL cmd) {
    previousPrivateWillEnterForeground(self, cmd);
    KeepAliveManager::sharedManager().handleLater("handleEnterForeground",
                                                  KeepAliveManager::kPrivateCallDelay);
}

}  // namespace

void installKeepAliveHooks() {
    objc::hookMessage("AppDelegate", "applicationDidEnterBackground:", didEnterBackground,
                      previousDidEnterBackground);
    objc::hookMessage("AppDelegate", "applicationWillEnterForeground:", willEnterForeground,
                      previousWillEnterForeground);
    objc::hookMessage("UIApplication", "_applicationDidEnterBackground", privateDidEnterBackground,
                      previousPrivateDidEnterBackground);
    objc::hookMessage("UIApplication", "_applicationWillEnterForeground", privateWillEnterForeground,
                      previousPrivateWillEnterForeground);
}

}  // namespace zn
