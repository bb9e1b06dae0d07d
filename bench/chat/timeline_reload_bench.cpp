// A moments timeline of 200 posts reloaded: every cell made, given its post, laid out, and what the cells
// queued for the main queue run. First the bare host, then the same host with the module loaded and precise
// time on, which formats each cell's time in Asia/Shanghai with one ICU formatter per pattern and thread.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "bench/ratio_reporter.h"
#include "host/host.h"
#include "host/timeline.h"
#include "platform/device/device_clock.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"

namespace {

constexpr int kPosts = 200;

host::Host& app() {
    static host::Host& running = *new host::Host();
    return running;
}

host::WCTimeLineViewController& timeline() {
    static host::WCTimeLineViewController& screen = []() -> host::WCTimeLineViewController& {
        app();
        host::momentsFeed().clear();
        const double now = device::now();
        for (int i = 0; i < kPosts; ++i)
            host::addToFeed(host::WCDataItem::make("陈一鸣", "周末的山顶，云海",
                                                   static_cast<unsigned int>(now - 97.0 * i))
                                .get());
        auto made = host::WCTimeLineViewController::make();
        made->view()->setFrame({{0, 0}, {390, 844}});
        return *made.leak();
    }();
    return screen;
}

bool moduleLoaded = false;

void reload(benchmark::State& state) {
    host::WCTimeLineViewController& screen = timeline();
    for (auto _ : state) {
        screen.reloadAll();
        dispatch::drainMainQueue();
        benchmark::DoNotOptimize(screen.cellViews().back()->timeLabel());
    }
}

// The first run of a process meets a cold heap (its pages fault in, the allocator grows its arenas):
// unmeasured reloads come first, or the bare host alone would pay for it.
void warmUp() {
    static const bool warmed = [] {
        host::WCTimeLineViewController& screen = timeline();
        for (int i = 0; i < 500; ++i) {
            screen.reloadAll();
            dispatch::drainMainQueue();
        }
        return true;
    }();
    benchmark::DoNotOptimize(warmed);
}

void TimelineReloadBareHost(benchmark::State& state) {
    if (moduleLoaded) {
        state.SkipWithError("the module is loaded already: the bare host must run first");
        return;
    }
    warmUp();
    reload(state);
}
BENCHMARK(TimelineReloadBareHost)->Unit(benchmark::kMillisecond);

void TimelineReloadPreciseTime(benchmark::State& state) {
    if (!moduleLoaded) {
        timeline();
        if (!dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL)) {
            state.SkipWithError(dlerror());
            return;
        }
        moduleLoaded = true;
        objc::send<void>(objc::getClass("WBEnhancedConfig"), "setPreciseTime:", true);
    }
    reload(state);
}
BENCHMARK(TimelineReloadPreciseTime)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool ratios =
    bench::compare("TimelineReloadPreciseTime", "TimelineReloadBareHost", "<= 1.3x");

}  // namespace
