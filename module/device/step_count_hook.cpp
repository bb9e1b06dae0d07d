// WCDeviceStepObject m7StepCount: the count the user set today, instead of the device's.
#include "module/device/device_hooks.h"
#include "module/device/device_keys.h"
#include "module/device/step_override.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"

namespace zn {
namespace {

StepSettings storedSettings() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    StepSettings settings{.enabled = defaults->boolForKey(device_keys::kStepCountEnabled),
                          .lastChange = std::nullopt,
                          .value = defaults->integerForKey(device_keys::kStepCountValue)};
    if (auto* date = objc::cast<NSDate>(defaults->objectForKey(device_keys::kStepCountLastChangeDate).get()))
        settings.lastChange = date->timeIntervalSince1970();
    return settings;
}

objc::Slot<long()> previousStepCount;

long stepCount(objc::Object* self, objc::SEL cmd) {
    if (auto steps = overriddenSteps(storedSettings(), NSDate::now()->timeIntervalSince1970()))
        return static_cast<long>(*steps);
    return previousStepCount(self, cmd);
}

}  // namespace

void installStepCountHook() {
    objc::hookMessage("WCDeviceStepObject", "m7StepCount", stepCount, previousStepCount);
}

}  // namespace zn
