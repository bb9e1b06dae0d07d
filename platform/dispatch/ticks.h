#pragma once
// Platform time in whole nanoseconds, so that delays add up exactly as written: three steps of 0.1 s
// reach a timer set for 0.3 s.
#include <chrono>

namespace dispatch {

using Ticks = std::chrono::nanoseconds;

// The deadline of an untimed wait.
inline constexpr Ticks forever = Ticks::max();

// A negative interval means "now", as the platform treats a deadline in the past; NaN is refused.
Ticks ticksFromSeconds(double seconds);
double secondsFromTicks(Ticks ticks);

}  // namespace dispatch
