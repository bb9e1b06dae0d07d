#pragma once
// The system's random numbers, as arc4random gives them: unpredictable on a phone; a simulator or test may
// fix the seed so that what depends on them reads the same on every run.
#include <cstdint>

namespace services {

// A uniform 32-bit number (arc4random).
std::uint32_t randomWord();
// A uniform number below `upperBound`, 0 for 0 (arc4random_uniform).
std::uint32_t randomBelow(std::uint32_t upperBound);
// From now on the numbers follow from `seed`.
void seedRandom(std::uint64_t seed);

}  // namespace services
