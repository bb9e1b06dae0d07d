#pragma once
// The motion coprocessor's step count: steps are recorded as the person walks, each at the wall-clock time it
// was taken, and today's count is what was walked since local midnight, in the device's time zone now.
#include <string_view>

namespace device {

struct Pedometer {
    // The person walks `steps` steps now.
    static void walk(long steps);
    static long stepsToday();
    // Forgets every step (a new device).
    static void reset();
};

}  // namespace device
