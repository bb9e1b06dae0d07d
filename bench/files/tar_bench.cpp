// Packing and unpacking against GNU tar, in the same run, on the same trees (bench_trees.h).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/files/bench_trees.h"
#include "bench/ratio_reporter.h"
#include "module/files/file_manager_core.h"
#include "platform/files/file_manager.h"

namespace {

namespace fs = std::filesystem;
using bench::runProgram;
using bench::settle;
using bench::Trees;

// runProgram looks tar up on PATH, so whichever tar is found there is the peer.
void runGnuTar(benchmark::State& state, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tar");
    runProgram(state, std::move(arguments));
}

void PackZephyrnook(benchmark::State& state) {
    const std::string tree = Trees::shared().tree(state.range(0));
    // Overwritten on every iteration.
    const std::string archive = Trees::shared().root() + "/ours.tar";
    for (auto _ : state) {
        // Each pack starts with pending writes flushed, outside the timing.
        settle(state);
        if (!ZNFileManagerCore::shared()->createTarAtPath(archive, {tree}))
            state.SkipWithError("packing failed");
    }
}

void PackGnuTar(benchmark::State& state) {
    const std::string tree = Trees::shared().tree(state.range(0));
    const std::string archive = Trees::shared().root() + "/gnu.tar";
    for (auto _ : state) {
        settle(state);
        // -C to the parent with only the last path component stores the tree under its own name,
        // not its full path.
        runGnuTar(state, {"-cf", archive, "-C", fs::path(tree).parent_path(), fs::path(tree).filename()});
    }
}

// Both unpack the same archive, written here, into a fresh folder each time.
template <bool gnuTar>
void Unpack(benchmark::State& state) {
    const std::string tree = Trees::shared().tree(state.range(0));
    const std::string archive = Trees::shared().root() + "/input.tar";
    const std::string destination = Trees::shared().root() + "/unpacked";
    // Written once, untimed, by the module's packer, so both unpackers read the very same archive.
    if (!ZNFileManagerCore::shared()->createTarAtPath(archive, {tree})) state.SkipWithError("packing failed");
    for (auto _ : state) {
        // Untimed: the destination is emptied and recreated, and sync flushes the previous
        // extraction's writes.
        state.PauseTiming();
        files::removeItem(destination);
        fs::create_directories(destination);
        sync();
        state.ResumeTiming();
        if constexpr (gnuTar) {
            runGnuTar(state, {"-xf", archive, "-C", destination});
        } else if (!ZNFileManagerCore::shared()->extractTarAtPath(archive, destination)) {
            state.SkipWithError("unpacking failed");
        }
    }
    // The extracted copy is removed once the loop is done.
    files::removeItem(destination);
}

void UnpackZephyrnook(benchmark::State& state) {
    Unpack<false>(state);
}
void UnpackGnuTar(benchmark::State& state) {
    Unpack<true>(state);
}

BENCHMARK(PackZephyrnook)->Apply(bench::trees);
BENCHMARK(PackGnuTar)->Apply(bench::trees);
BENCHMARK(UnpackZephyrnook)->Apply(bench::trees);
BENCHMARK(UnpackGnuTar)->Apply(bench::trees);

// Names must match the generated ones, such as UnpackGnuTar/big:0/iterations:5/real_time; the big
// tree asks for at most 0.6 of GNU tar's time, the small one at most 1.0.
const bool compared = [] {
    for (const char* tree : {"big:0", "big:1"}) {
        for (const char* action : {"Pack", "Unpack"}) {
            std::string suffix = std::string("/") + tree + "/iterations:5/real_time";
            bench::compare(action + std::string("Zephyrnook") + suffix,
                           action + std::string("GnuTar") + suffix,
                           tree == std::string("big:1") ? "<= 0.6" : "<= 1.0");
        }
    }
    return true;
}();

}  // namespace
