#pragma once
#include <mutex>

#include "platform/dispatch/block.h"

namespace dispatch {

using OnceFlag = std::once_flag;

// Runs `block` once per flag, however many threads get there; the others return only after it has run.
inline void once(OnceFlag& flag, const Block& block) {
    std::call_once(flag, block);
}

}  // namespace dispatch
