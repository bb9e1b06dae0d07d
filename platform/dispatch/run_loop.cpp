#include "platform/dispatch/run_loop.h"

#include <chrono>
#include <stdexcept>

#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/virtual_clock.h"

namespace dispatch {
namespace {

using Steady = std::chrono::steady_clock;

// On the virtual clock no timer would ever fire in a real-time loop.
void requireRealClock() {
    if (virtualClockInUse())
        throw std::logic_error(
            "dispatch: the main loop runs on the real clock; with the virtual clock, advance it");
}

Steady::time_point realDeadline(double seconds) {
    return Steady::now() + ticksFromSeconds(seconds);
}

}  // namespace

void runMainLoop() {
    requireRealClock();
    mainQueue().run(nullptr, std::nullopt);
}

void runMainLoopFor(double seconds) {
    requireRealClock();
    mainQueue().run(nullptr, realDeadline(seconds));
}

bool runMainLoopUntil(const std::function<bool()>& done, double timeoutSeconds) {
    requireRealClock();
    if (!done) throw std::invalid_argument("dispatch: runMainLoopUntil needs a condition");
    return mainQueue().run(done, realDeadline(timeoutSeconds));
}

void stopMainLoop() {
    mainQueue().stop();
}

void advance(double seconds) {
    VirtualClock* clock = virtualClockInUse();
    if (!clock)
        throw std::logic_error("dispatch: advance needs the virtual clock; call useVirtualClock() first");
    if (!(seconds >= 0)) throw std::invalid_argument("dispatch: the clock only moves forward");

    const Ticks target = clock->now() + ticksFromSeconds(seconds);
    drainMainQueue();
    for (auto due = clock->nextAlarm(); due && *due <= target; due = clock->nextAlarm()) {
        clock->moveTo(*due);
        drainMainQueue();
    }
    clock->moveTo(target);
    drainMainQueue();
}

}  // namespace dispatch
