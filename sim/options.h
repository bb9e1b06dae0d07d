#pragma once
// The simulator's command line.
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Options {
    enum class Mode { builtIn, file, files, help } mode = Mode::builtIn;
    std::string scenarioFile;               // Mode::file
    std::vector<std::string> filesCommand;  // Mode::files: "files" and what follows
    std::optional<std::string> home;        // --home DIR
    bool fresh = false;                     // --fresh
    std::optional<std::string> module;      // --module PATH
    std::optional<std::string> snapshots;   // --snapshots DIR
};

// Nothing, with `error` set, when the arguments make no sense.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();

}  // namespace sim
