#pragma once
// The platform clock. Production and the simulator run on a real monotonic clock; tests swap in a
// virtual one that moves only when told to, so delays are tested exactly and without sleeping.
#include <functional>

#include "platform/dispatch/block.h"
#include "platform/dispatch/ticks.h"

namespace dispatch {

class VirtualClock;

class Clock {
public:
    virtual ~Clock() = default;

    // Time since the clock started.
    virtual Ticks now() const = 0;
    // Runs `alarm` once the clock has reached `deadline`.
    virtual void setAlarm(Ticks deadline, Block alarm) = 0;
    // Blocks until `ready()` holds or the clock reaches `deadline`, and returns the last `ready()`.
    // `ready` runs under the clock's lock; whoever makes it true calls wake() afterwards.
    virtual bool waitUntil(Ticks deadline, const std::function<bool()>& ready) = 0;
    virtual void wake() = 0;
};

// The process-wide clock: the real one, unless useVirtualClock() came before its first use.
Clock& platformClock();
// Makes the virtual clock the platform clock; refused once the real clock is in use.
VirtualClock& useVirtualClock();
// The virtual clock when it is the platform clock, else null.
VirtualClock* virtualClockInUse();

// The platform clock in seconds.
double now();
// Blocks the calling thread until the platform clock has moved on by `seconds`.
void sleepFor(double seconds);

}  // namespace dispatch
