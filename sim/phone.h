#pragma once
// A phone with the app open: the stand-in host on a virtual clock, with the module injected into it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/host.h"
#include "sim/options.h"

namespace sim {

class Phone {
public:
    // Sets the device's zone and clocks (kStartWallClock in `timeZone` at uptime 0, or where `resume` left
    // them), starts the host with its sandbox home at `home`, then loads the module from `module` with
    // dlopen. Throws std::runtime_error when the module cannot be loaded, std::invalid_argument for an
    // unknown zone.
    Phone(const std::filesystem::path& home, const std::filesystem::path& module, std::string_view timeZone,
          const std::optional<Resume>& resume = std::nullopt);
    ~Phone();

    host::Host& app() { return *app_; }
    // Moves the virtual clock, running what falls due.
    void wait(double seconds);
    // Reports the envelope queries the host answered since the last report. They come on the main queue, so
    // after each step the report is complete.
    void reportQueries();
    // Lays out the screen on top of the app's navigation stack and prints its view tree, one view a line.
    void showScreen();
    // Reports the envelope open requests since the last report. They come from worker threads in real time: a
    // scenario reports them once it has waited for them.
    void reportOpens();

private:
    std::unique_ptr<host::Host> app_;
    void* module_ = nullptr;
    std::size_t queriesSeen_ = 0, opensSeen_ = 0;
};

}  // namespace sim
