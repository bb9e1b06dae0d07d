#include "platform/objc/selector.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>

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

SEL intern(std::string_view name) {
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

// Most spellings are literals at the call sites, sent again and again: a small per-thread cache keyed by
// where the spelling lies, and confirmed by its text, spares the table's lock and hash on hot paths. Two ways
// per set, so two hot spellings that land in one set do not keep pushing each other out.
struct RecentSpelling {
    const char* at = nullptr;
    SEL selector = nullptr;
    bool holds(std::string_view name) const {
        return selector && at == name.data() && selector->name == name;
    }
};
constexpr unsigned kSetBits = 8;
thread_local RecentSpelling recent[1u << kSetBits][2];

}  // namespace

SEL sel(std::string_view name) {
    const auto address = reinterpret_cast<std::uintptr_t>(name.data());
    RecentSpelling* set = recent[(address * 0x9E3779B97F4A7C15u) >> (64 - kSetBits)];
    if (set[0].holds(name)) return set[0].selector;
    if (set[1].holds(name)) {
        std::swap(set[0], set[1]);
        return set[0].selector;
    }
    set[1] = set[0];
    set[0] = {name.data(), intern(name)};
    return set[0].selector;
}

}  // namespace objc
