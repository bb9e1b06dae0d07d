#pragma once
// Ending the app's process, as exit() does. The simulator and tests put a handler in its place, so that a
// program that quits can be watched doing so and started again.
#include <functional>

namespace services {

// Calls the handler when one is set and returns; otherwise ends the process with `status`.
void exitProcess(int status);
// An empty handler restores the real exit.
void setExitHandler(std::function<void(int status)> handler);

}  // namespace services
