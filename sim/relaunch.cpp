#include "sim/relaunch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/defaults/user_defaults.h"
#include "platform/device/device_clock.h"
#include "platform/dispatch/clock.h"

namespace sim {

void relaunch(const Options& options, const std::filesystem::path& home, const std::filesystem::path& module,
              bool removeHome, int afterLine) {
    // On the phone the settings are with the system's preferences service as soon as they are written, so a
    // kill loses none of them; here they are in this process until written out.
    NSUserDefaults::standardUserDefaults()->synchronize();
    std::ostringstream resume;
    resume.precision(17);
    resume << afterLine << ':' << dispatch::now() << ':' << device::now();
    std::vector<std::string> args = {"zephyrnook-sim",   "--home",        home.string(),
                                     "--module",         module.string(), "--tz",
                                     device::timeZone(), "--resume",      resume.str()};
    for (const auto& [host, address] : options.routes) args.insert(args.end(), {"--route", host, address});
    if (options.snapshots) args.insert(args.end(), {"--snapshots", *options.snapshots});
    if (removeHome) args.push_back("--remove-home");
    if (options.mode == Options::Mode::file) args.insert(args.end(), {"run", options.scenarioFile});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    throw std::runtime_error(std::string("cannot start the simulator again: ") + std::strerror(errno));
}

}  // namespace sim
