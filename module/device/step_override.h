#pragma once
// Whether the step count the user set stands in for the real one: only on the day it was set, in the
// device's time zone as it is now.
#include <optional>
#include <string_view>

#include "platform/text/time_zone.h"

namespace zn {

struct StepSettings {
    bool enabled = false;
    std::optional<double> lastChange;  // seconds since 1970
    long long value = 0;
};

// The count the host sees instead of the real one, or nothing when the real one stands.
std::optional<long long> overriddenSteps(const StepSettings& settings, double now,
                                         std::string_view timeZone = text::kLocalTimeZone);

}  // namespace zn
