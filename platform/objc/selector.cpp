#include "platform/objc/selector.h"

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

}  // namespace

SEL sel(std::string_view name) {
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

}  // namespace objc
