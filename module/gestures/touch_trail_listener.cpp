// ZNTouchTrailListener: keeps the display state in step with screen capture, from start-up on.
#include "module/core/config/config_keys.h"
#include "module/gestures/touch_trail.h"
#include "module/gestures/touch_trail_rules.h"
#include "platform/defaults/user_defaults.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/screen.h"

namespace zn::trail {
namespace {

class ZNTouchTrailListener : public objc::Object {};

objc::Ref<> shared(objc::Object*, objc::SEL) {
    static const objc::Ref<> listener = objc::getClass("ZNTouchTrailListener")->createInstance();
    return listener;
}

void screenCaptureDidChange(objc::Object*, objc::SEL) {
    refreshDisplayState();
}

void start(objc::Object* self, objc::SEL) {
    objc::WeakRef<objc::Object> weak(self);
    NSNotificationCenter::defaultCenter()->addObserver(
        UIScreenCapturedDidChangeNotification, nullptr, [weak](NSNotification*) {
            if (auto listener = weak.lock()) objc::send<void>(listener.get(), "screenCaptureDidChange");
        });
    objc::send<void>(self, "screenCaptureDidChange");
}

[[maybe_unused]] const objc::Class listenerClass =
    objc::ClassBuilder<ZNTouchTrailListener>("ZNTouchTrailListener", objc::rootClass())
        .classMethod("shared", shared)
        .method("start", start)
        .method("screenCaptureDidChange", screenCaptureDidChange)
        .get();

}  // namespace

void refreshDisplayState() {
    auto* defaults = NSUserDefaults::standardUserDefaults();
    bool state = displayState(defaults->boolForKey(kZNConfigTouchTrailEnabled->utf8()),
                              defaults->boolForKey(kZNConfigTouchTrailOnlyWhenRecording->utf8()),
                              UIScreen::mainScreen()->isCaptured());
    defaults->setBool(state, kZNConfigTouchTrailDisplayState->utf8());
    defaults->synchronize();
}

}  // namespace zn::trail
