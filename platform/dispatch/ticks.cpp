#include "platform/dispatch/ticks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dispatch {
namespace {

// Longer than any process lives, and far enough from the limit of Ticks to be added to a time.
constexpr double longestInterval = 100.0 * 365 * 24 * 60 * 60;

}  // namespace

Ticks ticksFromSeconds(double seconds) {
    if (std::isnan(seconds))
        throw std::invalid_argument("dispatch: a time interval must be a number, not NaN");
    return std::chrono::round<Ticks>(
        std::chrono::duration<double>(std::clamp(seconds, 0.0, longestInterval)));
}

double secondsFromTicks(Ticks ticks) {
    return std::chrono::duration<double>(ticks).count();
}

}  // namespace dispatch
