/*
 * Adds the stash, screenshot, input-box and indicator methods to UIViewController and hooks its
 * viewDidAppear:. On screens whose class name holds one of kGestureScreens, each appearance adds
 * the triple-tap screenshot gesture and the swipe save and restore gestures. Each feature's switch
 * is read from user defaults at that moment.
 */
#include "module/gestures/gesture_hooks.h"

#include "module/core/config/config_keys.h"
#include "module/gestures/controller_state.h"
#include "platform/defaults/user_defaults.h"

namespace zn {
namespace {

// The stash switch is read under this literal key rather than one from the config keys.
constexpr const char* kStashEnabled = "com.zephyrnook.inputTextSwipe.enabled";

bool isOn(std::string_view key) {
    return NSUserDefaults::standardUserDefaults()->boolForKey(key);
}

objc::Slot<void(bool)> previousViewDidAppear;
void viewDidAppear(objc::Object* self, objc::SEL cmd, bool animated) {
    // The previous implementation runs first, and the gestures are added after it.
    previousViewDidAppear(self, cmd, animated);
    objc::guard([self] {
        if (!gestures::containsAny(objc::className(self), gestures::kGestureScreens)) return;
        if (isOn(kZNConfigTripleTapScreenshotEnabled->utf8()))
            objc::send<void>(self, "addTripleTapScreenshotGesture");
        // With the stash off, the screenshot gesture may still have been added above.
        if (!isOn(kStashEnabled)) return;
        objc::send<void>(self, "addSwipeTextSaveGesture");
        objc::send<void>(self, "addSwipeTextRestoreGesture");
    });
}

}  // namespace

void installInputStashAndScreenshot() {
    objc::hookMessage("UIViewController", "viewDidAppear:", viewDidAppear, previousViewDidAppear);
    objc::Class controllerClass = objc::getClass("UIViewController");
    if (!controllerClass) return;
    gestures::addTextStashMethods(controllerClass);
    gestures::addScreenshotMethods(controllerClass);
    gestures::addInputBoxMethods(controllerClass);
    gestures::addIndicatorMethods(controllerClass);
}

}  // namespace zn
