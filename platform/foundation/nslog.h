#pragma once
// The platform's log: one line per call, to standard error by default. Whoever starts the app (the simulator,
// a test) may send the lines elsewhere.
#include <functional>
#include <string_view>

void NSLog(std::string_view message);
// Replaces where lines go; an empty function restores standard error.
void setLogSink(std::function<void(std::string_view)> sink);
