// The process-wide store. Hooks ask for it on every call, so once made it is handed out without a lock.
#include <atomic>
#include <mutex>

#include "platform/defaults/user_defaults.h"

namespace {

struct StandardLocation {
    std::mutex lock;
    std::filesystem::path preferencesFolder;
    std::string bundleIdentifier;
};

StandardLocation& standardLocation() {
    static StandardLocation location;
    return location;
}

std::atomic<NSUserDefaults*> standardStore{nullptr};

}  // namespace

bool NSUserDefaults::setStandardLocation(std::filesystem::path preferencesFolder,
                                         std::string bundleIdentifier) {
    StandardLocation& location = standardLocation();
    std::lock_guard guard(location.lock);
    if (standardStore.load(std::memory_order_acquire)) return false;
    location.preferencesFolder = std::move(preferencesFolder);
    location.bundleIdentifier = std::move(bundleIdentifier);
    return true;
}

NSUserDefaults* NSUserDefaults::standardUserDefaults() {
    if (NSUserDefaults* store = standardStore.load(std::memory_order_acquire)) return store;
    StandardLocation& location = standardLocation();
    std::lock_guard guard(location.lock);
    if (NSUserDefaults* store = standardStore.load(std::memory_order_acquire)) return store;
    objc::Ref<NSUserDefaults> made = location.preferencesFolder.empty()
                                         ? makeInMemory()
                                         : make(location.preferencesFolder, location.bundleIdentifier);
    standardStore.store(made.leak(), std::memory_order_release);  // never released: it lives for the process
    return standardStore.load(std::memory_order_relaxed);
}
