#pragma once
// Driving the main queue: on the real clock the simulator runs a loop; on the virtual clock a test
// moves time by hand and everything that falls due runs then.
#include <functional>

namespace dispatch {

// Real clock: run the main queue on the calling thread as work and timers arrive.
void runMainLoop();  // until stopMainLoop()
void runMainLoopFor(double seconds);
// Returns whether `done()` came true before the timeout.
bool runMainLoopUntil(const std::function<bool()>& done, double timeoutSeconds);
// Ends the running loop, or the next one when none is running (a stop may come before the loop starts).
void stopMainLoop();

// Virtual clock: moves the clock on by `seconds` and runs on the main queue, on the calling thread, all that
// falls due, in time order (ties in the order scheduled), including what that work schedules within the
// window. Background timers and sleepers wake at their time on their own threads.
void advance(double seconds);

}  // namespace dispatch
