#pragma once
// The configuration manager's bounded cache of values by key. Past its limit the entry written longest ago
// goes first; a dropped entry is simply read from the store again. Not locked: its owner's lock guards it.
#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/objc/runtime.h"

namespace zn {

class ConfigCache {
public:
    using Value = objc::Ref<>;

    explicit ConfigCache(std::size_t limit) : limit_(limit) {}

    std::optional<Value> find(std::string_view key) const;
    void set(std::string_view key, Value value);
    void remove(std::string_view key);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    using Entries = std::list<std::pair<std::string, Value>>;  // oldest write first

    std::size_t limit_;
    Entries entries_;
    std::unordered_map<std::string_view, Entries::iterator> index_;  // views into the entries' keys
};

}  // namespace zn
