#pragma once
// Bounds on outside input, so that a hostile file costs a clear error instead of the process's stack or
// memory.
#include <cstddef>
#include <string>

namespace formats {

struct ReadLimits {
    std::size_t maxBytes = 16 * 1024 * 1024;
    // Arrays and dictionaries inside one another; the outermost container is level 1.
    int maxDepth = 256;
    // Values in the result, counted as they would be built (a binary list may refer to one object many
    // times).
    std::size_t maxValues = 1'000'000;
};

// Writers and copies walk caller-made objects, which may contain themselves; past this depth they give up.
inline constexpr int kMaxWriteDepth = ReadLimits{}.maxDepth;

// The refusals every reader and writer words alike.
std::string tooLarge(std::size_t maxBytes);
std::string tooDeep(int maxDepth);
std::string tooManyValues(std::size_t maxValues);

}  // namespace formats
