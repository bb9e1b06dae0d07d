#pragma once
// What a hot path works out from the standard user defaults (a feature's settings, its decoded colours),
// worked out again only after the store has changed. Hooks that run per event or per row then read no key at
// all while nothing changes. Each thread keeps its own copy, so no lock is taken; the reference stays valid
// until the thread's next call for the same `Derive`.
#include <cstdint>
#include <type_traits>

#include "platform/defaults/user_defaults.h"

namespace zn {

template <auto Derive>
const auto& derivedFromDefaults() {
    using Value = std::remove_cvref_t<decltype(Derive())>;
    // One thread-local: a module loaded late finds it with one lookup per call.
    struct Held {
        std::uint64_t derivedAt = 0;  // store versions start at 1
        Value value{};
    };
    thread_local Held held;
    // Read before deriving: a change made meanwhile moves the version on, and the next call derives again.
    static const NSUserDefaults* const store =
        NSUserDefaults::standardUserDefaults();  // lives for the process
    const std::uint64_t version = store->version();
    if (version != held.derivedAt) {
        held.value = Derive();
        held.derivedAt = version;
    }
    return held.value;
}

}  // namespace zn
