#include "platform/dispatch/clock.h"

#include <atomic>
#include <stdexcept>

#include "platform/dispatch/real_clock.h"
#include "platform/dispatch/virtual_clock.h"

namespace dispatch {
namespace {

std::atomic<Clock*> current{nullptr};

// Clocks live for the process: threads may still be waiting on them while it exits.
RealClock& realClock() {
    static RealClock& clock = *new RealClock;
    return clock;
}

VirtualClock& virtualClock() {
    static VirtualClock& clock = *new VirtualClock;
    return clock;
}

Clock& choose(Clock& wanted) {
    Clock* chosen = nullptr;
    return current.compare_exchange_strong(chosen, &wanted) ? wanted : *chosen;
}

}  // namespace

Clock& platformClock() {
    Clock* chosen = current.load();
    return chosen ? *chosen : choose(realClock());
}

VirtualClock& useVirtualClock() {
    if (&choose(virtualClock()) != &virtualClock())
        throw std::logic_error("dispatch: the real clock is already in use; choose the virtual clock first");
    return virtualClock();
}

VirtualClock* virtualClockInUse() {
    return dynamic_cast<VirtualClock*>(&platformClock());
}

double now() {
    return secondsFromTicks(platformClock().now());
}

void sleepFor(double seconds) {
    Clock& clock = platformClock();
    clock.waitUntil(clock.now() + ticksFromSeconds(seconds), [] { return false; });
}

}  // namespace dispatch
