/*
 * Builds the measured trees on first request under a private temporary root that is removed when
 * the shared object is destroyed, and runs peer programs as child processes. File contents come
 * from a seeded generator, so every run writes the same bytes, and settle flushes writes with
 * timing paused.
 */
#include "bench/files/bench_trees.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

// Bytes that do not compress into nothing, the same on every run.
std::string filler(std::size_t size, std::uint64_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        byte = static_cast<char>(seed >> 56);
    }
    return bytes;
}

void makeSmallTree(const std::string& tree) {
    for (int file = 0; file < 20000; ++file) {
        fs::path folder = fs::path(tree) / ("d" + std::to_string(file % 20)) /
                          ("e" + std::to_string(file % 7)) / ("f" + std::to_string(file % 3));
        fs::create_directories(folder);
        // Sizes run from 1,024 to 16,384 bytes: file 1 gets 1,024 + 7,919 = 8,943, file 2 gets
        // 1,024 + 15,838 mod 15,361 = 1,501.
        std::size_t size = 1024 + static_cast<std::size_t>(file * 7919 % (15 * 1024 + 1));
        std::ofstream(folder / ("file" + std::to_string(file) + ".bin"), std::ios::binary)
            << filler(size, static_cast<std::uint64_t>(file));
    }
}

void makeBigTree(const std::string& tree) {
    fs::create_directories(tree);
    // One 1 MiB chunk written 256 times gives each file 256 MiB.
    const std::string chunk = filler(1 << 20, 42);
    for (const char* name : {"first.bin", "second.bin"}) {
        std::ofstream out(fs::path(tree) / name, std::ios::binary);
        for (int mebibyte = 0; mebibyte < 256; ++mebibyte) out << chunk;
    }
}

}  // namespace

Trees& Trees::shared() {
    static Trees trees;
    return trees;
}

Trees::Trees() {
    std::string pattern = (fs::temp_directory_path() / "zn-files-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place; without a root nothing can run, so the process stops.
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
}

Trees::~Trees() {
    fs::remove_all(root_);
}

std::string Trees::smallTree() {
    // Made only if missing, so later calls return the existing tree.
    if (!fs::exists(root_ + "/small")) makeSmallTree(root_ + "/small");
    return root_ + "/small";
}

std::string Trees::bigTree() {
    if (!fs::exists(root_ + "/big")) makeBigTree(root_ + "/big");
    return root_ + "/big";
}

void settle(benchmark::State& state) {
    state.PauseTiming();
    sync();
    state.ResumeTiming();
}

void runProgram(benchmark::State& state, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    // Failure covers a spawn or wait error, a child ended by a signal, or a nonzero exit status.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError((arguments[0] + " failed").c_str());
    }
}

void trees(benchmark::internal::Benchmark* b) {
    b->ArgName("big")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

}  // namespace bench
