#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <thread>

#include <unistd.h>

#include "bench/ratio_reporter.h"

namespace bench {

std::vector<Ratio>& registry() {
    static std::vector<Ratio> r;
    return r;
}
bool compare(std::string subject, std::string peer, std::string goal) {
    registry().push_back({std::move(subject), std::move(peer), std::move(goal)});
    return true;
}
const std::vector<Ratio>& ratios() {
    return registry();
}

namespace {
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // One repetition's time, or with repetitions their median, so that a slow first run weighs no more in
    // five than in one.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || median) && !run.error_occurred)
                // Benchmarks against another process (GNU tar) measure wall time; CPU time would miss the
                // peer's.
                perIteration_[run.run_name.str()] =
                    run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& r : ratios()) {
            auto s = perIteration_.find(r.subject), p = perIteration_.find(r.peer);
            if (s == perIteration_.end() || p == perIteration_.end() || p->second <= 0) continue;
            std::printf("ratio %-40s / %-28s = %6.2fx  (goal %s)\n", r.subject.c_str(), r.peer.c_str(),
                        s->second / p->second, r.goal.c_str());
        }
    }

private:
    std::map<std::string, double> perIteration_;
};
}  // namespace
}  // namespace bench

namespace {
// An app on the phone is never single-threaded: its run loop and the system's queues run beside the main
// thread from launch. glibc takes lock-free shortcuts in malloc and mutexes while a process has one thread,
// and the module's delayed installers start the timer thread, so a bare side run alone would be credited
// with a speed no host has. Every benchmark runs beside one parked thread.
void parkOneThread() {
    std::thread([] {
        for (;;) pause();
    }).detach();
}
}  // namespace

int main(int argc, char** argv) {
    parkOneThread();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
