// A text message arriving in a group chat: the host's whole add-message path (the message made, stored, and
// announced through AsyncOnAddMsg:MsgWrap:), first in the bare host, then with the module loaded into the
// same kind of host. A loaded module cannot be unloaded, so the bare host runs first; the red-envelope
// switches are on, so the hook does all it does for a message that is not an envelope. Every run (every
// repetition) starts a fresh host, so that neither side pays for messages an earlier run left behind.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "bench/ratio_reporter.h"
#include "host/host.h"
#include "platform/defaults/user_defaults.h"

namespace {

// The last host is left to the end of the process, whose teardown it must not outlive.
host::Host* running = nullptr;

host::Host& freshHost() {
    delete running;  // one host at a time
    running = new host::Host();
    return *running;
}

bool moduleLoaded = false;

constexpr benchmark::IterationCount kMessages = 200'000;

void addText(benchmark::State& state, host::Host& app, const host::Origin& origin) {
    for (auto _ : state) benchmark::DoNotOptimize(app.addText(origin, "出发了吗"));
}

// The first run of a process meets a cold heap (its pages fault in, the allocator grows its arenas): one
// unmeasured run of the same path comes first, or the bare host alone would pay for it.
void warmUp() {
    static const bool warmed = [] {
        host::Host& app = freshHost();
        const host::Origin origin = host::fromMember("20431@chatroom", "wxid_chen02");
        for (benchmark::IterationCount i = 0; i < kMessages; ++i)
            benchmark::DoNotOptimize(app.addText(origin, "出发了吗"));
        return true;
    }();
    benchmark::DoNotOptimize(warmed);
}

void AddTextBareHost(benchmark::State& state) {
    if (moduleLoaded) {
        state.SkipWithError("the module is loaded already: the bare host must run first");
        return;
    }
    warmUp();
    addText(state, freshHost(), host::fromMember("20431@chatroom", "wxid_chen02"));
}
BENCHMARK(AddTextBareHost)->Iterations(kMessages);

void AddTextWithModule(benchmark::State& state) {
    host::Host& app = freshHost();
    if (!moduleLoaded) {
        if (!dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL)) {
            state.SkipWithError(dlerror());
            return;
        }
        moduleLoaded = true;
        NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
        for (const char* key :
             {"com.zephyrnook.redEnvelop.autoReceive.enabled", "com.zephyrnook.redEnvelop.personal.enabled",
              "com.zephyrnook.redEnvelop.receiveSelf.enabled"})
            defaults->setBool(true, key);
    }
    addText(state, app, host::fromMember("20431@chatroom", "wxid_chen02"));
}
BENCHMARK(AddTextWithModule)->Iterations(kMessages);

[[maybe_unused]] const bool ratios =
    bench::compare("AddTextWithModule/iterations:200000", "AddTextBareHost/iterations:200000", "<= 1.5x");

}  // namespace
