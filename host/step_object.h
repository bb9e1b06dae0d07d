#pragma once
// The app's reader of the motion coprocessor: m7StepCount is today's step count as the device counts it, and
// what the app reports to its server is what m7StepCount says when asked through the runtime.
#include "platform/objc/runtime.h"

namespace host {

class WCDeviceStepObject : public objc::Object {
public:
    static constexpr const char* kClassName = "WCDeviceStepObject";
    static objc::Class staticClass();
};

}  // namespace host
