#include "platform/objc/selector.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace objc {
namespace {

struct InternedSelector {
    explicit InternedSelector(std::string_view n) : spelling(n), selector{spelling} {}
    std::string spelling;
    Selector selector;
};

struct SelectorTable {
    std::shared_mutex lock;
    // Keys view the interned spellings, which live as long as the process.
    std::unordered_map<std::string_view, std::unique_ptr<InternedSelector>> byName;
};

SelectorTable& table() {
    static auto* t = new SelectorTable;  // never destroyed: selectors outlive every static
    return *t;
}

SEL internShared(std::string_view name) {
    auto& t = table();
    {
        std::shared_lock read(t.lock);
        if (auto it = t.byName.find(name); it != t.byName.end()) return &it->second->selector;
    }
    std::unique_lock write(t.lock);
    if (auto it = t.byName.find(name); it != t.byName.end()) return &it->second->selector;
    auto interned = std::make_unique<InternedSelector>(name);
    SEL s = &interned->selector;
    t.byName.emplace(interned->spelling, std::move(interned));
    return s;
}

// Each thread remembers the selectors it interned last, by a hash of their spelling, so sends by name in
// hot paths take no lock. Selectors live for the process, so a remembered one never goes stale.
constexpr std::size_t kRemembered = 512;
// Initial-exec: the library is loaded with the program, so the table sits in the static TLS block.
[[gnu::tls_model("initial-exec")]] thread_local SEL remembered[kRemembered] = {};

// Where a spelling is remembered: from its length and its first and last eight bytes, so long selectors
// cost no more than short ones. Two spellings that meet there only cost a lookup.
std::size_t slotOf(std::string_view name) {
    std::uint64_t head = 0, tail = 0;
    if (!name.empty()) std::memcpy(&head, name.data(), std::min<std::size_t>(name.size(), 8));
    if (name.size() > 8) std::memcpy(&tail, name.data() + name.size() - 8, 8);
    std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ name.size();
    return static_cast<std::size_t>((h * 0x165667B19E3779F9ull) >> 32) % kRemembered;
}

}  // namespace

SEL sel(std::string_view name) {
    SEL& slot = remembered[slotOf(name)];
    if (slot && slot->name == name) return slot;
    slot = internShared(name);
    return slot;
}

}  // namespace objc
