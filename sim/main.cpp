// zephyrnook-sim: a phone with the app open. It starts the stand-in host, loads the module the way the
// injection framework does (dlopen, so the module's load-time installers run), and plays a scenario on a
// virtual clock.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/network/transfer_settings.h"
#include "sim/files_command.h"
#include "sim/options.h"
#include "sim/phone.h"
#include "sim/relaunch.h"
#include "sim/scenario.h"
#include "sim/snapshots.h"

namespace {

namespace fs = std::filesystem;

fs::path defaultModulePath() {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "lib" / "libzephyrnook.so";
}

fs::path defaultHome() {
    const char* user = std::getenv("HOME");
    return fs::path(user ? user : fs::temp_directory_path().c_str()) / ".zephyrnook-sim" / "home";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh home lives in a temporary folder that goes when the run ends (after a restart, the run of the
// simulator that took this one's place).
struct FreshHome {
    fs::path path;
    FreshHome() {
        std::string pattern = (fs::temp_directory_path() / "zephyrnook-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary home");
        path = pattern;
    }
    explicit FreshHome(fs::path made) : path(std::move(made)) {}
    ~FreshHome() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int play(const sim::Options& options) {
    std::vector<sim::Step> steps = options.mode == sim::Options::Mode::file
                                       ? sim::parseScenario(readFile(options.scenarioFile))
                                       : sim::parseScenario(sim::builtInScenario());
    if (options.resume)
        std::erase_if(steps, [&](const sim::Step& step) { return step.line <= options.resume->afterLine; });
    std::optional<FreshHome> fresh;
    if (options.fresh)
        fresh.emplace();
    else if (options.removeHome && options.home)
        fresh.emplace(*options.home);
    fs::path home = fresh ? fresh->path : options.home ? fs::path(*options.home) : defaultHome();
    fs::path module = options.module ? fs::path(*options.module) : defaultModulePath();
    if (options.snapshots) sim::setSnapshotFolder(fs::path(*options.snapshots), options.resume.has_value());

    for (const auto& [host, address] : options.routes) network::routeHost(host, address);
    sim::Phone phone(home, module, options.timeZone, options.resume);
    try {
        sim::play(phone, steps);
    } catch (const sim::Restart& restart) {
        sim::relaunch(options, home, module, fresh.has_value(), restart.line);
    }
    return 0;
}

// The file tools are the module's own: load it, as the app would, and ask them through the runtime.
int runFiles(const sim::Options& options) {
    fs::path module = options.module ? fs::path(*options.module) : defaultModulePath();
    if (!dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL))
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    std::vector<char*> words;
    for (const std::string& word : options.filesCommand) words.push_back(const_cast<char*>(word.c_str()));
    return runFilesCommand(static_cast<int>(words.size()) - 1, words.data() + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = sim::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "zephyrnook-sim: %s\n\n%s", error.c_str(), sim::usage());
        return 2;
    }
    try {
        switch (options->mode) {
            case sim::Options::Mode::help:
                std::printf("%s", sim::usage());
                return 0;
            case sim::Options::Mode::files:
                return runFiles(*options);
            default:
                return play(*options);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zephyrnook-sim: %s\n", e.what());
        return 1;
    }
}
