#pragma once
// What the stash and the screenshot keep on a view controller (attached to it, released with it) and how
// they speak through its added methods, so hooks on those methods see every step.
#include <string_view>

#include "module/gestures/gesture_texts.h"
#include "platform/objc/runtime.h"

namespace zn::gestures {

// Attachment keys on the controller.
inline constexpr char kStashedTextKey = 0;
inline constexpr char kIndicatorKey = 0;
inline constexpr char kIndicatorLabelKey = 0;
inline constexpr char kHideTimerKey = 0;  // which hide timer is the live one

// updateScreenshotIndicator:hideAfter: with the notice's text and seconds.
void say(objc::Object* controller, const Notice& notice);
// The added method of that selector with one object argument, or none.
objc::Ref<> ask(objc::Object* controller, const char* selector, objc::Object* argument = nullptr);
bool askWhether(objc::Object* controller, const char* selector, objc::Object* argument);

// Methods added to UIViewController, by area.
void addIndicatorMethods(objc::Class controllerClass);
void addInputBoxMethods(objc::Class controllerClass);
void addTextStashMethods(objc::Class controllerClass);
void addScreenshotMethods(objc::Class controllerClass);

}  // namespace zn::gestures
