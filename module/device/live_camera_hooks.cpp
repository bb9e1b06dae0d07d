#include "module/device/live_camera_hooks.h"

#include "module/core/host/host_access.h"
#include "module/device/av_manager.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsarray.h"
#include "platform/uikit/view.h"

namespace zn {
namespace {

constexpr const char* kLiveCameraEnabled = "com.zephyrnook.virtualVideo.enabled";

bool isOn() {
    return NSUserDefaults::standardUserDefaults()->boolForKey(kLiveCameraEnabled);
}

void startIn(objc::Object* screen) {
    if (auto* view = objc::cast<UIView>(safeValueForKey(screen, "view").get()))
        WCPLAVManager::shareManager().startCaptureInView(view);
}

// Closing: the screen has left its navigation stack (or was never in one).
bool isClosing(objc::Object* screen) {
    auto navigation = safeValueForKey(screen, "navigationController");
    if (!navigation) return true;
    // Kept: the stack may be an array made for this call.
    objc::Ref<NSArray> stack = objc::cast<NSArray>(safeValueForKey(navigation.get(), "viewControllers"));
    if (!stack) return true;
    for (const auto& controller : stack->items())
        if (controller.get() == screen) return false;
    return true;
}

objc::Slot<void(bool)> previousViewDidAppear;
void viewDidAppear(objc::Object* self, objc::SEL cmd, bool animated) {
    previousViewDidAppear(self, cmd, animated);
    objc::guard([self] {
        if (isOn()) startIn(self);
    });
}

objc::Slot<void(bool)> previousViewWillDisappear;
void viewWillDisappear(objc::Object* self, objc::SEL cmd, bool animated) {
    previousViewWillDisappear(self, cmd, animated);
    objc::guard([self] {
        if (isClosing(self)) WCPLAVManager::shareManager().stop();
    });
}

objc::Slot<void(long, double)> previousWillRotate;
void willRotate(objc::Object* self, objc::SEL cmd, long orientation, double duration) {
    previousWillRotate(self, cmd, orientation, duration);
    objc::guard([] {
        if (isOn()) WCPLAVManager::shareManager().stop();
    });
}

objc::Slot<void(long)> previousDidRotate;
void didRotate(objc::Object* self, objc::SEL cmd, long from) {
    previousDidRotate(self, cmd, from);
    objc::guard([self] {
        if (isOn()) startIn(self);
    });
}

}  // namespace

void installLiveCameraBackground() {
    WCPLAVManager::staticClass();
    const char* screen = "BaseMsgContentViewController";
    objc::hookMessage(screen, "viewDidAppear:", viewDidAppear, previousViewDidAppear);
    objc::hookMessage(screen, "viewWillDisappear:", viewWillDisappear, previousViewWillDisappear);
    objc::hookMessage(screen, "willRotateToInterfaceOrientation:duration:", willRotate, previousWillRotate);
    objc::hookMessage(screen, "didRotateFromInterfaceOrientation:", didRotate, previousDidRotate);
}

}  // namespace zn
