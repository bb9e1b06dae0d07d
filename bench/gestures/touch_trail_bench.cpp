// sendEvent: of one finger's move with the trail drawing, its tail on and a large custom picture (1024 ×
// 1024), against the same move with the trail's display off. The picture is read once and kept while its file
// stays. The main loop runs between events on both sides, so dots that have faded are gone as in the app.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/gestures/bench_app.h"
#include "bench/ratio_reporter.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/application.h"
#include "platform/uikit/png_codec.h"

namespace {

constexpr long kPictureSide = 1024;

std::string largePicture() {
    auto path = (std::filesystem::temp_directory_path() / "zn_bench_touch_trail.png").string();
    uikit::Bitmap bitmap{
        kPictureSide, kPictureSide,
        std::vector<std::uint8_t>(static_cast<std::size_t>(kPictureSide * kPictureSide * 4), 200)};
    auto png = uikit::encodePNG(bitmap);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

void configure(bool display) {
    auto& d = *NSUserDefaults::standardUserDefaults();
    static const std::string picture = largePicture();
    d.setBool(true, "com.zephyrnook.touchTrail.enabled");
    d.setBool(true, "com.zephyrnook.touchTrail.tail.enabled");
    d.setBool(true, "com.zephyrnook.touchTrail.customImage.enabled");
    d.setObject(NSString::make(picture), "com.zephyrnook.touchTrail.customImage.path");
    d.setBool(display, "com.zephyrnook.touchTrail.displayState");
}

void moveEvents(benchmark::State& state, bool display) {
    if (!gesture_bench::loadModule()) return state.SkipWithError("the module did not load");
    configure(display);
    auto& window = gesture_bench::app().window();
    auto touch = UITouch::make(&window, {100, 600});
    UIApplication::sharedApplication()->sendEvent(UIEvent::make({touch}).get());
    double t = touch->timestamp(), x = 100;
    for (auto _ : state) {
        x = x > 300 ? 100 : x + 1;
        t += 1.0 / 120;
        touch->moveTo({x, 600}, UITouchPhase::moved, t);
        UIApplication::sharedApplication()->sendEvent(UIEvent::make({touch}).get());
        // What falls due between two events runs, as in the app: faded dots leave the window.
        dispatch::runMainLoopFor(0);
    }
    touch->moveTo({x, 600}, UITouchPhase::ended, t);
    UIApplication::sharedApplication()->sendEvent(UIEvent::make({touch}).get());
}

void MoveWithTrail(benchmark::State& state) {
    moveEvents(state, true);
}
void MoveWithTrailOff(benchmark::State& state) {
    moveEvents(state, false);
}
BENCHMARK(MoveWithTrailOff);
BENCHMARK(MoveWithTrail);

const bool compared = bench::compare("MoveWithTrail", "MoveWithTrailOff", "<= 1.5");

}  // namespace
