#pragma once
// The simulator's command line.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/device_settings.h"

namespace sim {

// Where a relaunched simulator plays on (see relaunch.h): after the restart's line, with the device's clocks
// where they were.
struct Resume {
    int afterLine = 0;
    double uptime = 0;     // the virtual clock, in seconds
    double wallClock = 0;  // the device's wall clock, in seconds since 1970
};

struct Options {
    enum class Mode { builtIn, file, files, help } mode = Mode::builtIn;
    std::string scenarioFile;               // Mode::file
    std::vector<std::string> filesCommand;  // Mode::files: "files" and what follows
    std::optional<std::string> home;        // --home DIR
    bool fresh = false;                     // --fresh
    std::optional<std::string> module;      // --module PATH
    // --route HOST ADDRESS:PORT: connections to HOST go to ADDRESS:PORT (TLS still checks HOST).
    std::vector<std::pair<std::string, std::string>> routes;
    std::string timeZone{kStartTimeZone};  // --tz NAME
    std::optional<Resume> resume;          // --resume LINE:UPTIME:WALLCLOCK, given by a restart
    bool removeHome = false;               // --remove-home: the home is a fresh one, removed at the end
    std::optional<std::string> snapshots;  // --snapshots DIR
};

// Nothing, with `error` set, when the arguments make no sense.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();

}  // namespace sim
