/*
 * Builds and drives the simulated phone. The constructor pins the virtual clock, time zone and
 * random seed, sends device logs and presentations to the transcript, then starts the host and
 * loads the module inside the host's start callback, so the hook requests the module makes while
 * loading are caught and summarized. After that, wait moves the virtual clock and showScreen
 * prints the window's view tree and may also write a picture. Each report method prints only the
 * envelope queries or opens that arrived since its last call, tracked by its own counter. The
 * destructor removes the observer and sink the constructor set.
 */
#include "sim/phone.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/device/device_clock.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nslog.h"
#include "platform/objc/message.h"
#include "platform/services/random.h"
#include "platform/uikit/presentation_observer.h"
#include "platform/uikit/view_tree.h"
#include "sim/device_settings.h"
#include "sim/presentations.h"
#include "sim/snapshots.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// A fixed seed handed to seedRandom in the constructor; changing it changes every random value a
// transcript shows.
constexpr std::uint64_t kRandomSeed = 20260105;

// Hook requests, gathered per class so the transcript reads as a summary.
struct InstallReport {
    // Installed selectors are appended per class as " -a +b". A map is used so print lists the
    // classes in sorted order.
    std::map<std::string, std::string> installedByClass;
    // Failures are keyed by class, or by class plus selector, with the reason; a repeated key
    // keeps only its latest reason.
    std::map<std::string, std::string> missing;

    void note(const objc::HookEvent& e) {
        // Class methods get a "+" and instance methods a "-", so the class method foo reads
        // "+foo".
        std::string sel = std::string(e.classMethod ? "+" : "-") + std::string(e.selector);
        std::string cls(e.className);
        switch (e.outcome) {
            case objc::HookEvent::Outcome::installed:
                installedByClass[cls] += " " + sel;
                break;
            case objc::HookEvent::Outcome::classMissing:
                // A missing class is recorded once under its bare name, however many of its
                // selectors were requested.
                missing[cls] = "class missing";
                break;
            case objc::HookEvent::Outcome::selectorMissing:
                missing[cls + " " + sel] = "selector missing";
                break;
            case objc::HookEvent::Outcome::typesDiffer:
                missing[cls + " " + sel] = "types differ";
                break;
        }
    }
    void print() const {
        for (const auto& [cls, sels] : installedByClass) say(Source::module, "hooked " + cls + ":" + sels);
        for (const auto& [what, why] : missing) say(Source::module, "not hooked " + what + " (" + why + ")");
    }
};

// Renders a dictionary as "{k=v, ...}" in the order entries() yields. A null or non-dictionary
// object gives "{}", a key with no string form prints as "?", and a value with no string form
// prints as its integer value.
std::string describe(const objc::Object* dict) {
    auto* d = objc::cast<NSDictionary>(const_cast<objc::Object*>(dict));
    if (!d) return "{}";
    std::string text;
    for (const auto& [key, value] : d->entries()) {
        auto v = stringValue(value);
        text += (text.empty() ? "" : ", ") + stringValue(key).value_or("?") + "=" +
                (v ? *v : std::to_string(integerValueOf(value)));
    }
    return "{" + text + "}";
}

}  // namespace

Phone::Phone(const std::filesystem::path& home, const std::filesystem::path& module,
             std::string_view timeZone, const std::optional<Resume>& resume) {
    // The virtual clock must be in place before the resume advance below and before the host
    // schedules anything.
    dispatch::useVirtualClock();
    device::setTimeZone(timeZone);
    if (resume) {
        dispatch::advance(resume->uptime);  // nothing is scheduled yet: the app has not started
        device::setNow(resume->wallClock);
    } else {
        // A fresh start sets the wall clock to kStartWallClock and leaves uptime where it starts.
        setWallClock(kStartWallClock);
    }
    // The phone's random numbers follow a fixed seed, as its clock is pinned, so a transcript reads the same.
    services::seedRandom(kRandomSeed);
    setLogSink([](std::string_view line) { say(Source::device, "log: " + std::string(line)); });
    uikit::setPresentationObserver(printPresentation);
    // Reported after the zone and clocks are set, so the transcript shows the values the run
    // starts from.
    reportClock();

    host::Description description = host::standardDescription();
    description.home = home.string();
    // The report is filled only while the observer below is set, which is during dlopen, and it is
    // printed once the host is up.
    InstallReport report;
    // The module loads as the framework injects it: after the app's classes exist, before its first screen.
    app_ = std::make_unique<host::Host>(description, [&] {
        say(Source::host, "started " + description.bundleName + " " + description.version + ", signed in as " +
                              description.account.userName + ", " + std::to_string(description.contacts.size()) +
                              " contacts, home " + home.string());
        // The observer captures the local report by reference. It is cleared right after dlopen,
        // so no hook request made later can reach this local once the constructor has returned.
        objc::setHookObserver([&report](const objc::HookEvent& e) { report.note(e); });
        // RTLD_NOW resolves every symbol at load time, so a missing symbol fails here. RTLD_GLOBAL
        // makes the module's symbols visible to libraries loaded after it.
        module_ = dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL);
        objc::setHookObserver(nullptr);
    });
    // A null handle means dlopen failed, and dlerror gives its reason.
    if (!module_) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    say(Source::module, "loaded " + module.filename().string() + "; its installers ran");
    report.print();
}

Phone::~Phone() {
    uikit::setPresentationObserver(nullptr);
    setLogSink(nullptr);
}

void Phone::wait(double seconds) {
    dispatch::advance(seconds);
}

void Phone::showScreen() {
    // Lays the window out first, so the frames that are described are current.
    app_->window().layoutIfNeeded();
    auto screen = app_->navigation().topViewController();
    say(Source::device, "screen " + std::string(objc::className(screen.get())) + ":");
    // The whole window, so the bars around the screen show with it.
    std::istringstream tree(uikit::describeViewTree(&app_->window()));
    for (std::string line; std::getline(tree, line);) say(Source::device, "  " + line);
    // This draws only when a snapshot folder is set, and it names the file after the top screen's
    // class.
    writeScreenPicture(app_->window(), objc::className(screen.get()));
}

void Phone::reportQueries() {
    auto queries = app_->envelopeLogic().queries();
    // queriesSeen_ persists between calls, so each query prints once. A list no longer than the
    // counter prints nothing.
    for (; queriesSeen_ < queries.size(); ++queriesSeen_)
        say(Source::host, "envelope query " + describe(queries[queriesSeen_].request) + " answered " +
                              queries[queriesSeen_].answerText);
}

void Phone::reportOpens() {
    // Opens that workers made at one virtual moment arrive in any order; print them in a fixed one.
    auto opens = app_->envelopeLogic().opens();
    std::vector<std::string> fresh;
    for (; opensSeen_ < opens.size(); ++opensSeen_) fresh.push_back(describe(opens[opensSeen_]));
    // Sorting the descriptions means that two opens made at the same moment print in the same
    // order on every run.
    std::sort(fresh.begin(), fresh.end());
    for (const std::string& open : fresh) say(Source::host, "envelope opened " + open);
}

}  // namespace sim
