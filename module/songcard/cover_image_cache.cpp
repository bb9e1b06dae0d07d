/*
 * Keeps recent cover images in a process-wide list, guarded by one mutex and searched front to
 * back by address. Storing moves an address to the newest end, and a list longer than
 * kCoverCacheSize loses its oldest entry, so the thirteenth distinct address pushes out the first
 * one stored. Reading does not change the order.
 */
#include "module/songcard/cover_image_cache.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace zn::songcard {
namespace {

struct Cache {
    std::mutex mutex;
    std::deque<std::pair<std::string, objc::Ref<UIImage>>> entries;
};

Cache& cache() {
    // Never deleted, so the cache stays usable while the process exits.
    static auto* shared = new Cache;
    return *shared;
}

}  // namespace

objc::Ref<UIImage> cachedCover(const std::string& address) {
    std::lock_guard lock(cache().mutex);
    for (const auto& [key, image] : cache().entries)
        if (key == address) return image;
    return nullptr;
}

void cacheCover(const std::string& address, UIImage* image) {
    std::lock_guard lock(cache().mutex);
    auto& entries = cache().entries;
    std::erase_if(entries, [&](const auto& entry) { return entry.first == address; });
    entries.emplace_back(address, image);
    if (entries.size() > kCoverCacheSize) entries.pop_front();
}

}  // namespace zn::songcard
