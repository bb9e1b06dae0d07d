// The read every hook makes: a boolean of a present key from the standard store, beside a plain hash-map
// lookup of the same key.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "bench/ratio_reporter.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/text_map.h"

namespace {

constexpr const char* kKey = "com.zephyrnook.redEnvelope.enabled";

void UserDefaultsBoolRead(benchmark::State& state) {
    NSUserDefaults* store = NSUserDefaults::standardUserDefaults();
    store->setBool(true, kKey);
    for (auto _ : state) benchmark::DoNotOptimize(store->boolForKey(kKey));
}
BENCHMARK(UserDefaultsBoolRead);

void UnorderedMapBoolRead(benchmark::State& state) {
    std::unordered_map<std::string, bool> map{{kKey, true}};
    for (auto _ : state) benchmark::DoNotOptimize(map.find(kKey)->second);
}
BENCHMARK(UnorderedMapBoolRead);

// The stricter peer: the key at hand as a view, searched without making a std::string, as the store does.
void TextMapBoolRead(benchmark::State& state) {
    TextMap<bool> map{{kKey, true}};
    const std::string_view key = kKey;
    for (auto _ : state) benchmark::DoNotOptimize(map.find(key)->second);
}
BENCHMARK(TextMapBoolRead);

[[maybe_unused]] const bool ratios =
    bench::compare("UserDefaultsBoolRead", "UnorderedMapBoolRead", "<= 1.5x") &&
    bench::compare("UserDefaultsBoolRead", "TextMapBoolRead", "none");

}  // namespace
