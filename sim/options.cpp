#include "sim/options.h"

#include <sstream>

namespace sim {

const char* usage() {
    return R"(usage: zephyrnook-sim [OPTIONS]            play the built-in scenario
       zephyrnook-sim [OPTIONS] run FILE   play a scenario file
       zephyrnook-sim files pack ARCHIVE PATH... | files unpack ARCHIVE DEST | files list FOLDER
       zephyrnook-sim --help

Starts the stand-in host with a sandbox home on disk, loads libzephyrnook with dlopen as the injection
framework would, and plays a scenario on a virtual clock, printing what the host and the module do.

  --home DIR     the sandbox home (default: ~/.zephyrnook-sim/home, kept between runs)
  --fresh        a new temporary sandbox home, removed afterwards
  --module PATH  the module to load (default: lib/libzephyrnook.so beside the executable's folder)
  --route HOST ADDRESS:PORT
                 connections to HOST go to ADDRESS:PORT instead; TLS still checks HOST
  --tz ZONE      the device's time zone (default: Asia/Shanghai); its wall clock starts at 2026-01-05 08:00:00
  --snapshots DIR  writes a PNG picture of every screen the transcript prints, and of every screenshot
                 taken, into DIR, numbered in transcript order

A failing step ends the scenario with exit status 1, naming its line. The step "restart" starts the
simulator again in its place with --home, --tz, --snapshots, --resume LINE:UPTIME:WALLCLOCK (and
--remove-home for a fresh home), so the scenario plays on after that line in a new process.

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
        } else if (arg == "--route") {
            auto host = value();
            if (!host) return std::nullopt;
            auto address = value();
            if (!address) return std::nullopt;
            options.routes.emplace_back(*host, *address);
        } else if (arg == "--module") {
            if (!(options.module = value())) return std::nullopt;
        } else if (arg == "--resume") {
            auto given = value();
            if (!given) return std::nullopt;
            Resume resume;
            char colon1 = 0, colon2 = 0;
            std::istringstream in(*given);
            if (!(in >> resume.afterLine >> colon1 >> resume.uptime >> colon2 >> resume.wallClock) ||
                colon1 != ':' || colon2 != ':' || !in.eof()) {
                error = "--resume takes LINE:UPTIME:WALLCLOCK";
                return std::nullopt;
            }
            options.resume = resume;
        } else if (arg == "--remove-home") {
            options.removeHome = true;
        } else if (arg == "--tz") {
            auto zone = value();
            if (!zone) return std::nullopt;
            options.timeZone = *zone;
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
