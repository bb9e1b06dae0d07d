// A time label's text per row: with the formatter each thread keeps, against a formatter made for each row.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/ratio_reporter.h"
#include "module/chat/message_time_text.h"
#include "platform/text/date_formatter.h"

namespace {

constexpr std::uint32_t kFirst = 1767571200;

void TimeTextCachedFormatter(benchmark::State& state) {
    std::uint32_t t = kFirst;
    for (auto _ : state) benchmark::DoNotOptimize(zn::message_time::textOf(t += 20, {}));
}
BENCHMARK(TimeTextCachedFormatter);

void TimeTextFormatterPerRow(benchmark::State& state) {
    std::uint32_t t = kFirst;
    const std::string pattern = zn::message_time::patternFor({});
    for (auto _ : state) benchmark::DoNotOptimize(text::DateFormatter(pattern).format(t += 20));
}
BENCHMARK(TimeTextFormatterPerRow);

[[maybe_unused]] const bool ratios =
    bench::compare("TimeTextCachedFormatter", "TimeTextFormatterPerRow", "the cache's gain");

}  // namespace
