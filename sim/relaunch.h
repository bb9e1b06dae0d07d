#pragma once
// "restart": the app is killed and started again. The simulator's process is the app's, so it ends and a new
// simulator takes its place (exec) in the same home, on the same device: the clocks and the zone carry over,
// and the scenario plays on after the restart's line.
#include <filesystem>

#include "sim/options.h"

namespace sim {

// Thrown by the "restart" step out of play(), which sets the line.
struct Restart {
    int line = 0;
};

// Starts the simulator again in this process's place; throws std::runtime_error when it cannot.
[[noreturn]] void relaunch(const Options& options, const std::filesystem::path& home,
                           const std::filesystem::path& module, bool removeHome, int afterLine);

}  // namespace sim
