// A short drag across a message row of an open chat, through sendEvent:: first in the bare host, whose own
// pan (the table's) handles it, then with the module loaded and both swipe switches on, so the row's swipe
// pan also joins and decides whether to begin (its view search for the bubble and a reply preview included).
// The drag stays below the swipe threshold, so no action follows and both runs do the same host work.
#include <benchmark/benchmark.h>

#include "bench/gestures/bench_app.h"
#include "bench/ratio_reporter.h"
#include "platform/defaults/user_defaults.h"
#include "platform/uikit/testing.h"

namespace {

host::CommonMessageCellView& rowCell() {
    static host::CommonMessageCellView* cell = [] {
        auto& app = gesture_bench::app();
        for (int i = 0; i < 6; ++i) app.addText(host::fromContact("wxid_chen02"), "周六几点出发？");
        static auto screen = app.openChat("wxid_chen02");
        app.window().layoutIfNeeded();
        auto path = NSIndexPath::make(0, 5);
        return objc::cast<host::ChatTableViewCell>(screen->tableView()->cellForRow(path))->cellView();
    }();
    return *cell;
}

void dragAcross(benchmark::State& state) {
    auto& cell = rowCell();
    CGPoint start = cell.convertPointToView({90, cell.bounds().size.height / 2}, nullptr);
    for (auto _ : state) {
        auto finger = uikit::testing::Finger::down(&gesture_bench::app().window(), start);
        finger.moveTo({start.x + 15, start.y});
        finger.moveTo({start.x + 30, start.y});
        finger.lift();
    }
}

void DragOnRowBareHost(benchmark::State& state) {
    if (gesture_bench::moduleLoaded())
        return state.SkipWithError("the bare host must run before the module loads");
    rowCell();
    dragAcross(state);
}
void DragOnRowWithSwipeGate(benchmark::State& state) {
    auto& d = *NSUserDefaults::standardUserDefaults();
    d.setBool(true, "com.zephyrnook.leftSwipe.enabled");
    d.setBool(true, "com.zephyrnook.rightSwipe.enabled");
    if (!gesture_bench::loadModule()) return state.SkipWithError("the module did not load");
    auto& cell = rowCell();
    objc::send<void>(&cell, "zn_setupSwipeGestureIfNeeded");
    dragAcross(state);
}
BENCHMARK(DragOnRowBareHost);
BENCHMARK(DragOnRowWithSwipeGate);

const bool compared = bench::compare("DragOnRowWithSwipeGate", "DragOnRowBareHost", "<= 1.5");

}  // namespace
