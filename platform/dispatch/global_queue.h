#pragma once
#include "platform/dispatch/queue.h"

namespace dispatch {

// The concurrent background queue: blocks run on the worker threads, several at once.
Queue& globalQueue();
// Waits, at most `timeoutSeconds` of real time, until no background work waits or runs; whether it came to
// that.
bool waitForBackgroundWork(double timeoutSeconds);

}  // namespace dispatch
