#pragma once
// Benchmarks declare pairs to compare ("cached send" against "virtual call"); after the run the
// reporter prints each pair's ratio of time per iteration: CPU time, or wall time for benchmarks that
// measure it.
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string subject, peer, goal;
};
// Registers a comparison to print; call at static-initialisation time beside the benchmarks.
bool compare(std::string subject, std::string peer, std::string goal);
const std::vector<Ratio>& ratios();

}  // namespace bench
