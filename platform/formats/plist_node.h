#pragma once
// Ownership of what libplist hands out: nodes, and the malloc'd text and bytes it returns.
#include <cstdlib>
#include <memory>

#include <plist/plist.h>

namespace formats {

struct PlistNodeFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistNode = std::unique_ptr<void, PlistNodeFree>;

struct MallocFree {
    void operator()(void* block) const { std::free(block); }
};
template <class T>
using MallocOwned = std::unique_ptr<T, MallocFree>;

}  // namespace formats
