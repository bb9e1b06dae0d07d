// Data archives against the system's own tools on the trees of the tar benchmark: saving against `cp -a`
// of the same folder, deleting against `rm -rf`; and a folder of 10,000 entries listed in the browser's
// order against a bare readdir + lstat loop.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/files/bench_trees.h"
#include "bench/ratio_reporter.h"
#include "module/files/data_archives.h"
#include "module/files/file_manager_core.h"
#include "platform/files/file_manager.h"

namespace {

namespace fs = std::filesystem;
using bench::Trees;

// A sandbox whose Documents is the tree and whose Library is empty, archives beside them.
zn::archives::Sandbox sandboxOf(const std::string& tree) {
    // The tree itself serves as Documents and is not copied; only the empty Library folder is
    // created, and the cache and archive paths sit under the shared root.
    const std::string library = Trees::shared().root() + "/Library";
    fs::create_directories(library);
    return {tree, library, Trees::shared().root() + "/Library/Caches/MiniCrate",
            Trees::shared().root() + "/archives"};
}

void SaveArchiveZephyrnook(benchmark::State& state) {
    // A range of 0 picks the small tree and 1 the big one, each made on first use.
    const zn::archives::Sandbox sandbox = sandboxOf(Trees::shared().tree(state.range(0)));
    for (auto _ : state) {
        // Untimed: the previous iteration's archive folder is removed so each save starts from
        // none.
        state.PauseTiming();
        files::removeItem(sandbox.archiveFolder);
        state.ResumeTiming();
        // Flushes pending writes outside the timing before the save starts.
        bench::settle(state);
        std::string name;
        // The archive's name comes back through the out parameter and is not used further.
        if (!zn::archives::save(sandbox, &name, nullptr)) state.SkipWithError("saving failed");
    }
    files::removeItem(sandbox.archiveFolder);
}

void SaveArchiveCp(benchmark::State& state) {
    const std::string tree = Trees::shared().tree(state.range(0));
    const std::string copy = Trees::shared().root() + "/cp-copy";
    for (auto _ : state) {
        state.PauseTiming();
        files::removeItem(copy);
        state.ResumeTiming();
        bench::settle(state);
        bench::runProgram(state, {"cp", "-a", tree, copy});
    }
    files::removeItem(copy);
}

// Chosen at compile time, so each registered benchmark runs exactly one deletion path.
enum class Deleter { zephyrnook, removalOnly, rm };

// Each removes a fresh copy of the tree made before each step. `removalOnly` is the forced removal without
// its loosening pass (the platform's recursive removal alone), to show what that pass costs.
template <Deleter deleter>
void DeleteArchive(benchmark::State& state) {
    const std::string tree = Trees::shared().tree(state.range(0));
    const std::string archive = Trees::shared().root() + "/to-delete";
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed setup: any leftover copy is removed, a fresh copy made, and sync writes it back
        // so the copy's pending data does not slow the timed removal.
        files::removeItem(archive);
        files::copyItem(tree, archive);
        sync();
        state.ResumeTiming();
        // For rm this stays true; its failures are reported through runProgram instead.
        bool removed = true;
        if constexpr (deleter == Deleter::rm)
            bench::runProgram(state, {"rm", "-rf", archive});
        else if constexpr (deleter == Deleter::removalOnly)
            removed = files::removeItem(archive);
        else
            removed = ZNFileManagerCore::shared()->removeArchiveAtPath(archive);
        if (!removed) state.SkipWithError("deleting failed");
    }
}

void DeleteArchiveZephyrnook(benchmark::State& state) {
    DeleteArchive<Deleter::zephyrnook>(state);
}
void DeleteArchiveRemovalOnly(benchmark::State& state) {
    DeleteArchive<Deleter::removalOnly>(state);
}
void DeleteArchiveRm(benchmark::State& state) {
    DeleteArchive<Deleter::rm>(state);
}

const std::string& wideFolder() {
    // Built once: every tenth index becomes a folder and the rest files holding their index, so
    // 1,000 folders and 9,000 files give the 10,000 entries both listers check for.
    static const std::string folder = [] {
        const std::string made = Trees::shared().root() + "/wide";
        for (int i = 0; i < 10000; ++i) {
            if (i % 10 == 0)
                fs::create_directories(made + "/Folder " + std::to_string(i));
            else
                std::ofstream(made + "/file-" + std::to_string(i) + ".txt") << i;
        }
        return made;
    }();
    return folder;
}

void ListFolderZephyrnook(benchmark::State& state) {
    const std::string& folder = wideFolder();
    for (auto _ : state) {
        // The module's listing of the folder; a count other than 10,000 fails the run.
        auto entries = ZNFileManagerCore::shared()->contentsAtPath(folder);
        if (entries.size() != 10000) state.SkipWithError("listing lost entries");
        benchmark::DoNotOptimize(entries);
    }
}

void ListFolderReaddir(benchmark::State& state) {
    const std::string& folder = wideFolder();
    for (auto _ : state) {
        std::size_t seen = 0;
        DIR* directory = opendir(folder.c_str());
        // The peer skips . and .. and counts only entries whose lstat succeeds, which does not
        // follow symbolic links.
        while (dirent* entry = readdir(directory)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat info;
            seen += lstat((folder + "/" + name).c_str(), &info) == 0;
        }
        closedir(directory);
        if (seen != 10000) state.SkipWithError("readdir lost entries");
    }
}

BENCHMARK(SaveArchiveZephyrnook)->Apply(bench::trees);
BENCHMARK(SaveArchiveCp)->Apply(bench::trees);
BENCHMARK(DeleteArchiveZephyrnook)->Apply(bench::trees);
BENCHMARK(DeleteArchiveRemovalOnly)->Apply(bench::trees);
BENCHMARK(DeleteArchiveRm)->Apply(bench::trees);
BENCHMARK(ListFolderZephyrnook)->Unit(benchmark::kMillisecond);
BENCHMARK(ListFolderReaddir)->Unit(benchmark::kMillisecond);

// The names built here must match the ones the library generates, such as
// SaveArchiveZephyrnook/big:1/iterations:5/real_time; each ratio of at most 1.0 asks the module
// not to be slower than the system tool.
const bool compared = [] {
    for (const char* tree : {"big:0", "big:1"}) {
        const std::string suffix = std::string("/") + tree + "/iterations:5/real_time";
        bench::compare("SaveArchiveZephyrnook" + suffix, "SaveArchiveCp" + suffix, "<= 1.0");
        bench::compare("DeleteArchiveZephyrnook" + suffix, "DeleteArchiveRm" + suffix, "<= 1.0");
        bench::compare("DeleteArchiveRemovalOnly" + suffix, "DeleteArchiveRm" + suffix, "<= 1.0");
    }
    bench::compare("ListFolderZephyrnook", "ListFolderReaddir", "<= 2.0");
    return true;
}();

}  // namespace
