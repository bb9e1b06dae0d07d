#pragma once
#include "platform/dispatch/queue.h"

namespace dispatch {

// The concurrent background queue: blocks run on the worker threads, several at once.
Queue& globalQueue();

}  // namespace dispatch
