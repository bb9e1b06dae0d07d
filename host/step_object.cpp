/*
 * Registers the runtime class with m7StepCount, which answers each call with the pedometer's step
 * count for today.
 */
#include "host/step_object.h"

#include "host/host_class.h"
#include "platform/device/motion.h"

namespace host {
namespace {

long m7StepCount(objc::Object*, objc::SEL) {
    return device::Pedometer::stepsToday();
}

}  // namespace

objc::Class WCDeviceStepObject::staticClass() {
    static const objc::Class cls =
        HostClass<WCDeviceStepObject>(kClassName, objc::rootClass()).method("m7StepCount", m7StepCount).get();
    return cls;
}

}  // namespace host
