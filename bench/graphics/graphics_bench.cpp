// The renderer against the least a screenshot costs: drawing the chat screen's window at scale 3
// (1170 × 2532) beside filling a bitmap of that size and encoding it as PNG; and the camera preview's work
// per frame beside copying the frame alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/ratio_reporter.h"
#include "host/host.h"
#include "platform/device/preview_layer.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/graphics/image_renderer.h"

namespace {

constexpr double kScale = 3;

struct ChatOnScreen {
    std::unique_ptr<host::Host> app;
    ChatOnScreen() {
        dispatch::useVirtualClock();
        app = std::make_unique<host::Host>(host::standardDescription());
        for (const char* text : {"周六去爬山吗？", "好啊，几点出发", "早上七点，地铁站见 🚇", "记得带水"})
            app->addText(host::fromContact("wxid_chen02"), text);
        app->openChat("wxid_chen02");
        dispatch::advance(1);
    }
};

void RenderChatWindow(benchmark::State& state) {
    static ChatOnScreen chat;
    UIWindow* window = &chat.app->window();
    for (auto _ : state) benchmark::DoNotOptimize(graphics::snapshot(window, kScale));
}
BENCHMARK(RenderChatWindow)->Unit(benchmark::kMillisecond);

void FillAndEncodePNG(benchmark::State& state) {
    const long width = static_cast<long>(390 * kScale), height = static_cast<long>(844 * kScale);
    for (auto _ : state) {
        uikit::Bitmap bitmap{width, height,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 0xee)};
        benchmark::DoNotOptimize(uikit::encodePNG(bitmap));
    }
}
BENCHMARK(FillAndEncodePNG)->Unit(benchmark::kMillisecond);

void CameraPreviewFrame(benchmark::State& state) {
    auto layer =
        objc::cast<AVCaptureVideoPreviewLayer>(AVCaptureVideoPreviewLayer::staticClass()->createInstance());
    const auto frame = device::filmFrame(1);
    for (auto _ : state) layer->show(frame);
}
BENCHMARK(CameraPreviewFrame)->Unit(benchmark::kMicrosecond);

void CopyFrame(benchmark::State& state) {
    const auto frame = device::filmFrame(1);
    for (auto _ : state) {
        std::vector<std::uint8_t> copy = frame.bgra;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(CopyFrame)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool ratios = bench::compare("RenderChatWindow", "FillAndEncodePNG", "<= 2x") &&
                                     bench::compare("CameraPreviewFrame", "CopyFrame", "report");

}  // namespace
