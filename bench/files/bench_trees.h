#pragma once
// The trees the file tools are measured on, made once per run in a temporary folder that goes with the
// process: 20,000 small files in nested folders, and two files of 256 MiB. And the peers, run as child
// processes, so every benchmark of these trees is timed on the wall clock.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

class Trees {
public:
    static Trees& shared();
    ~Trees();

    const std::string& root() const { return root_; }
    std::string smallTree();
    std::string bigTree();
    std::string tree(bool big) { return big ? bigTree() : smallTree(); }

private:
    Trees();
    std::string root_;
};

// Each timed step starts with nothing waiting to be written back, so that one step's data does not slow
// the next one down.
void settle(benchmark::State& state);

// Runs a program found on PATH; a failure marks the benchmark as failed.
void runProgram(benchmark::State& state, std::vector<std::string> arguments);

// Both trees, five iterations each, on the wall clock.
void trees(benchmark::internal::Benchmark* b);

}  // namespace bench
