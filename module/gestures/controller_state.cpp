/*
 * Thin senders that reach the methods added to UIViewController by message send, so that any hook
 * on those selectors runs. say turns the notice text into an NSString for
 * updateScreenshotIndicator:hideAfter:. ask and askWhether send one object argument and return the
 * object result or the boolean result.
 */
#include "module/gestures/controller_state.h"

#include "platform/foundation/nsstring.h"

namespace zn::gestures {

void say(objc::Object* controller, const Notice& notice) {
    objc::send<void(objc::id, double)>(controller, "updateScreenshotIndicator:hideAfter:",
                                       NSString::make(notice.text).get(), notice.hideAfter);
}

objc::Ref<> ask(objc::Object* controller, const char* selector, objc::Object* argument) {
    return objc::send<objc::Ref<>(objc::id)>(controller, selector, argument);
}

bool askWhether(objc::Object* controller, const char* selector, objc::Object* argument) {
    return objc::send<bool(objc::id)>(controller, selector, argument);
}

}  // namespace zn::gestures
