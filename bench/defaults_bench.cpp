// The read every hook makes: a boolean of a present key from the standard store, beside a plain hash-map
// lookup of the same key.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "bench/ratio_reporter.h"
#include "platform/defaults/user_defaults.h"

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

[[maybe_unused]] const bool ratios = bench::compare("UserDefaultsBoolRead", "UnorderedMapBoolRead", "<= 4x");

}  // namespace
