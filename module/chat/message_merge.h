#pragma once
// Message merge's hooks on the chat screen and its message cells.
#include <cstdint>

namespace zn {

void installMessageMerge();

namespace merge {
// How many times the flags of a chat were worked out over its whole node list.
std::uint64_t flagPasses();
}  // namespace merge

}  // namespace zn
