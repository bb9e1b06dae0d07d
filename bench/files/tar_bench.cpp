// Packing and unpacking against GNU tar, in the same run, on the same trees: 20,000 small files in
// nested folders, and two files of 256 MiB. GNU tar runs as a child process, so every benchmark here
// is timed on the wall clock.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "module/files/file_manager_core.h"
#include "platform/files/file_manager.h"

extern char** environ;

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

// The trees and their archives, made once per run in a temporary folder that goes with the process.
class Trees {
public:
    static Trees& shared() {
        static Trees trees;
        return trees;
    }
    ~Trees() { fs::remove_all(root_); }

    const std::string& root() const { return root_; }
    std::string smallTree() {
        if (!fs::exists(root_ + "/small")) makeSmallTree(root_ + "/small");
        return root_ + "/small";
    }
    std::string bigTree() {
        if (!fs::exists(root_ + "/big")) makeBigTree(root_ + "/big");
        return root_ + "/big";
    }

private:
    Trees() {
        std::string pattern = (fs::temp_directory_path() / "zn-tar-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
    }

    static void makeSmallTree(const std::string& tree) {
        for (int file = 0; file < 20000; ++file) {
            fs::path folder = fs::path(tree) / ("d" + std::to_string(file % 20)) /
                              ("e" + std::to_string(file % 7)) / ("f" + std::to_string(file % 3));
            fs::create_directories(folder);
            std::size_t size = 1024 + static_cast<std::size_t>(file * 7919 % (15 * 1024 + 1));
            std::ofstream(folder / ("file" + std::to_string(file) + ".bin"), std::ios::binary)
                << filler(size, static_cast<std::uint64_t>(file));
        }
    }

    static void makeBigTree(const std::string& tree) {
        fs::create_directories(tree);
        const std::string chunk = filler(1 << 20, 42);
        for (const char* name : {"first.bin", "second.bin"}) {
            std::ofstream out(fs::path(tree) / name, std::ios::binary);
            for (int mebibyte = 0; mebibyte < 256; ++mebibyte) out << chunk;
        }
    }

    std::string root_;
};

// Each timed step starts with nothing waiting to be written back, so that one step's data does not slow
// the next one down.
void settle(benchmark::State& state) {
    state.PauseTiming();
    sync();
    state.ResumeTiming();
}

void runGnuTar(benchmark::State& state, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tar");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, "tar", nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("GNU tar failed");
    }
}

std::string treeFor(bool big) {
    return big ? Trees::shared().bigTree() : Trees::shared().smallTree();
}

void PackZephyrnook(benchmark::State& state) {
    const std::string tree = treeFor(state.range(0));
    const std::string archive = Trees::shared().root() + "/ours.tar";
    for (auto _ : state) {
        settle(state);
        if (!ZNFileManagerCore::shared()->createTarAtPath(archive, {tree}))
            state.SkipWithError("packing failed");
    }
}

void PackGnuTar(benchmark::State& state) {
    const std::string tree = treeFor(state.range(0));
    const std::string archive = Trees::shared().root() + "/gnu.tar";
    for (auto _ : state) {
        settle(state);
        runGnuTar(state, {"-cf", archive, "-C", fs::path(tree).parent_path(), fs::path(tree).filename()});
    }
}

// Both unpack the same archive, written here, into a fresh folder each time.
template <bool gnuTar>
void Unpack(benchmark::State& state) {
    const std::string tree = treeFor(state.range(0));
    const std::string archive = Trees::shared().root() + "/input.tar";
    const std::string destination = Trees::shared().root() + "/unpacked";
    if (!ZNFileManagerCore::shared()->createTarAtPath(archive, {tree})) state.SkipWithError("packing failed");
    for (auto _ : state) {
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
    files::removeItem(destination);
}

void UnpackZephyrnook(benchmark::State& state) {
    Unpack<false>(state);
}
void UnpackGnuTar(benchmark::State& state) {
    Unpack<true>(state);
}

void trees(benchmark::internal::Benchmark* b) {
    b->ArgName("big")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(PackZephyrnook)->Apply(trees);
BENCHMARK(PackGnuTar)->Apply(trees);
BENCHMARK(UnpackZephyrnook)->Apply(trees);
BENCHMARK(UnpackGnuTar)->Apply(trees);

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
