#include "module/core/config/config_cache.h"

namespace zn {

std::optional<ConfigCache::Value> ConfigCache::find(std::string_view key) const {
    auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    return found->second->second;
}

void ConfigCache::set(std::string_view key, Value value) {
    remove(key);
    entries_.emplace_back(std::string(key), std::move(value));
    index_.emplace(entries_.back().first, std::prev(entries_.end()));
    if (entries_.size() > limit_) remove(entries_.front().first);
}

void ConfigCache::remove(std::string_view key) {
    auto found = index_.find(key);
    if (found == index_.end()) return;
    Entries::iterator entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
}

void ConfigCache::clear() {
    index_.clear();
    entries_.clear();
}

}  // namespace zn
