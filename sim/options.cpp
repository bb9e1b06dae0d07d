#include "sim/options.h"

namespace sim {

const char* usage() {
    return R"(usage: zephyrnook-sim [--home DIR | --fresh] [--module PATH] [--snapshots DIR]            play the built-in scenario
       zephyrnook-sim [--home DIR | --fresh] [--module PATH] [--snapshots DIR] run FILE   play a scenario file
       zephyrnook-sim files pack ARCHIVE PATH... | files unpack ARCHIVE DEST | files list FOLDER
       zephyrnook-sim --help

Starts the stand-in host with a sandbox home on disk, loads libzephyrnook with dlopen as the injection
framework would, and plays a scenario on a virtual clock, printing what the host and the module do.

  --home DIR     the sandbox home (default: ~/.zephyrnook-sim/home, kept between runs)
  --fresh        a new temporary sandbox home, removed afterwards
  --module PATH  the module to load (default: lib/libzephyrnook.so beside the executable's folder)
  --snapshots DIR  writes a PNG picture of every screen the transcript prints, and of every screenshot
                 taken, into DIR, numbered in transcript order

Scenario files hold one step per line; '#' starts a comment. See the README for the steps.
)";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < args.size()) return args[++i];
            error = arg + " needs a value";
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            options.mode = Options::Mode::help;
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--home") {
            if (!(options.home = value())) return std::nullopt;
        } else if (arg == "--module") {
            if (!(options.module = value())) return std::nullopt;
        } else if (arg == "--snapshots") {
            if (!(options.snapshots = value())) return std::nullopt;
        } else if (arg == "run") {
            auto file = value();
            if (!file) return std::nullopt;
            options.mode = Options::Mode::file;
            options.scenarioFile = *file;
        } else if (arg == "files") {
            options.mode = Options::Mode::files;
            options.filesCommand.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        } else {
            error = "unknown argument: " + arg;
            return std::nullopt;
        }
    }
    if (options.fresh && options.home) {
        error = "--home and --fresh exclude each other";
        return std::nullopt;
    }
    return options;
}

}  // namespace sim
