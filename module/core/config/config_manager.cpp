/*
 * Implements a cached, typed layer over a user-defaults store. Reads check the cache under a
 * shared lock, fall back to the store on a miss, and cache what they return, including the default
 * for scalar reads. Writes go to the store, sync it to disk, and then update or drop the cache
 * entry. They may post the defaults-change notification, and they end in notifyObserversForKey,
 * which queues the change notification and the observer blocks on the main queue. `cache_` and
 * `observers_` share `lock_`, which is never held while the store is called or a block runs.
 */
#include "module/core/config/config_manager.h"

#include <mutex>

#include "module/core/config/config_keys.h"
#include "platform/dispatch/main_queue.h"
#include "platform/services/color_archive.h"
#include "platform/services/notification_center.h"

using objc::Object;
using objc::Ref;
using zn::ConfigCache;

namespace {

constexpr std::string_view kMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
constexpr std::string_view kUserDefaultsDidChangeNotification = "NSUserDefaultsDidChangeNotification";

// The cached object when a number read can use it. Anything else (a colour, a collection) has no number in
// it, so the read goes to the store as if nothing were cached.
const Object* numberReadable(const std::optional<ConfigCache::Value>& value) {
    // A cached string passes as well, so after setString a bool or number read goes through
    // readCached instead of the store.
    if (!value || !(objc::cast<NSNumber>(value->get()) || objc::cast<NSString>(value->get()))) return nullptr;
    return value->get();
}

// Any cached object answers an object read; the typed reads take only their own kind.
template <class T>
T* castFromCache(Object* value) {
    // For a typed read, a cached value of another kind yields null, and readObject then falls back
    // to the store.
    if constexpr (std::is_same_v<T, Object>)
        return value;
    else
        return objc::cast<T>(value);
}

}  // namespace

ZNConfigManager::ZNConfigManager(NSUserDefaults* store) : store_(store) {}

void ZNConfigManager::observeMemoryWarnings() {
    // Weakly held: a warning delivered on another thread while the manager is being destroyed finds nothing.
    objc::WeakRef<ZNConfigManager> weakSelf(this);
    // The returned token is what the destructor hands back to removeObserver.
    memoryWarningToken_ = NSNotificationCenter::defaultCenter()->addObserver(
        std::string(kMemoryWarningNotification), nullptr, [weakSelf](NSNotification*) {
            if (Ref<ZNConfigManager> manager = weakSelf.lock()) manager->clearCache();
        });
}

ZNConfigManager::~ZNConfigManager() {
    NSNotificationCenter::defaultCenter()->removeObserver(memoryWarningToken_);
}

Ref<ZNConfigManager> ZNConfigManager::make(NSUserDefaults* store) {
    auto manager = Ref<ZNConfigManager>::adopt(new ZNConfigManager(store));
    manager->setIsa(staticClass());
    // Observation starts only after the class is set, so a warning that arrives at once finds a
    // complete manager.
    manager->observeMemoryWarnings();
    return manager;
}

ZNConfigManager* ZNConfigManager::sharedManager() {
    // The static is initialised once, even with racing callers. `leak` gives up the reference, so
    // this manager is never released and its destructor never runs.
    static ZNConfigManager* const manager = make(NSUserDefaults::standardUserDefaults()).leak();
    return manager;
}

// ---- the cache, under the lock

std::optional<ConfigCache::Value> ZNConfigManager::cached(std::string_view key) const {
    std::shared_lock hold(lock_);
    // The entry is returned as a copy, so the caller keeps it after the lock is released.
    return cache_.find(key);
}

void ZNConfigManager::cache(std::string_view key, ConfigCache::Value value) {
    std::unique_lock hold(lock_);
    cache_.set(key, std::move(value));
}

void ZNConfigManager::uncache(std::string_view key) {
    std::unique_lock hold(lock_);
    cache_.remove(key);
}

void ZNConfigManager::clearCache() {
    std::unique_lock hold(lock_);
    cache_.clear();
}

void ZNConfigManager::clearCacheForKey(NSString* key) {
    if (key) uncache(key->utf8());
}

// ---- reads

// Two threads may both miss and both cache the same entry; that is harmless, so there is no re-check.
template <class T, class ReadCached, class ReadStored, class Box>
T ZNConfigManager::readScalar(NSString* key, T defaultValue, ReadCached readCached, ReadStored readStored,
                              Box box) {
    if (!key) return defaultValue;
    const std::string& name = key->utf8();
    if (const Object* hit = numberReadable(cached(name))) return readCached(hit);
    // Checking for an object first tells an absent key apart from a stored zero or false. The
    // store's typed getters return zero for both.
    T result = store_->objectForKey(name) ? readStored(*store_, name) : defaultValue;
    // The default is cached too. For example, boolForKey(k, true) on an absent key caches true,
    // and a later boolForKey(k, false) also returns true until the entry goes.
    cache(name, Ref<>(box(result)));
    return result;
}

bool ZNConfigManager::boolForKey(NSString* key, bool defaultValue) {
    return readScalar(key, defaultValue, boolValueOf, std::mem_fn(&NSUserDefaults::boolForKey),
                      NSNumber::boolean);
}

long long ZNConfigManager::integerForKey(NSString* key, long long defaultValue) {
    return readScalar(key, defaultValue, integerValueOf, std::mem_fn(&NSUserDefaults::integerForKey),
                      NSNumber::integer);
}

double ZNConfigManager::floatForKey(NSString* key, double defaultValue) {
    auto readStored = [](const NSUserDefaults& store, std::string_view name) -> double {
        return store.floatForKey(name);
    };
    return readScalar(key, defaultValue, doubleValueOf, readStored, NSNumber::real);
}

template <class T>
Ref<T> ZNConfigManager::readObject(NSString* key,
                                   Ref<T> (NSUserDefaults::*readStored)(std::string_view) const) {
    if (!key) return nullptr;
    const std::string& name = key->utf8();
    if (auto hit = cached(name))
        if (T* value = castFromCache<T>(hit->get())) return Ref<T>(value);
    // A null result is not cached, so an absent key goes back to the store on every read.
    Ref<T> stored = (*store_.*readStored)(name);
    if (stored) cache(name, Ref<>(stored));
    return stored;
}

Ref<NSString> ZNConfigManager::stringForKey(NSString* key, NSString* defaultValue) {
    if (!key) return Ref<NSString>(defaultValue);
    const std::string& name = key->utf8();
    if (auto hit = cached(name)) {
        // Any hit decides here, unlike the other reads. A cached number returns `defaultValue`
        // without asking the store.
        NSString* value = objc::cast<NSString>(hit->get());
        return Ref<NSString>(value ? value : defaultValue);
    }
    Ref<NSString> result = store_->stringForKey(name);
    if (!result) result = Ref<NSString>(defaultValue);
    // The first default given is cached. A later call with a different default gets the first one
    // back; a nil default is never cached.
    if (result) cache(name, Ref<>(result));
    return result;
}

Ref<UIColor> ZNConfigManager::colorForKey(NSString* key, UIColor* defaultValue) {
    if (!key) return Ref<UIColor>(defaultValue);
    const std::string& name = key->utf8();
    if (auto hit = cached(name))
        if (UIColor* color = objc::cast<UIColor>(hit->get())) return Ref<UIColor>(color);
    // Missing data or an archive that will not decode both fall to the default, which is then
    // cached like any other result.
    std::optional<RGBAColor> stored = unarchivedColor(store_->dataForKey(name));
    Ref<UIColor> result = stored ? UIColor::make(*stored) : Ref<UIColor>(defaultValue);
    if (result) cache(name, Ref<>(result));
    return result;
}

Ref<NSDictionary> ZNConfigManager::dictionaryForKey(NSString* key) {
    return readObject(key, &NSUserDefaults::dictionaryForKey);
}

Ref<NSArray> ZNConfigManager::arrayForKey(NSString* key) {
    return readObject(key, &NSUserDefaults::arrayForKey);
}

Ref<> ZNConfigManager::objectForKey(NSString* key) {
    return readObject(key, &NSUserDefaults::objectForKey);
}

void ZNConfigManager::preloadCommonConfigs() {
    for (NSString* key :
         {kZNConfigBannerNotificationEnabled, kZNConfigBottomBackgroundEnabled,
          kZNConfigMainFrameActionFloatBackgroundEnabled, kZNConfigMessageMenuBackgroundEnabled,
          kZNConfigNavigationBarBackgroundEnabled, kZNConfigTimeGradientBackgroundEnabled})
        boolForKey(key, false);
}

// ---- writes

void ZNConfigManager::finishWrite(NSString* key, std::optional<ConfigCache::Value> cachedValue,
                                  Object* newValue, bool postsDefaultsChange) {
    // The store is synced before the cache changes and before any notification, so anything
    // reacting to the change finds the value on disk.
    store_->synchronize();
    if (cachedValue)
        cache(key->utf8(), std::move(*cachedValue));
    else
        uncache(key->utf8());
    if (postsDefaultsChange)
        NSNotificationCenter::defaultCenter()->post(kUserDefaultsDidChangeNotification, store_);
    notifyObserversForKey(key, newValue);
}

void ZNConfigManager::setBool(bool value, NSString* key) {
    if (!key) return;
    store_->setBool(value, key->utf8());
    Ref<NSNumber> number = NSNumber::boolean(value);
    finishWrite(key, Ref<>(number), number, true);
}

void ZNConfigManager::setInteger(long long value, NSString* key) {
    if (!key) return;
    store_->setInteger(value, key->utf8());
    Ref<NSNumber> number = NSNumber::integer(value);
    finishWrite(key, Ref<>(number), number, true);
}

void ZNConfigManager::setFloat(double value, NSString* key) {
    if (!key) return;
    // The store keeps a float while the cache keeps the double. For example, setFloat(0.1) reads
    // back as 0.1 until the entry goes, then as 0.10000000149011612.
    store_->setFloat(static_cast<float>(value), key->utf8());
    Ref<NSNumber> number = NSNumber::real(value);
    finishWrite(key, Ref<>(number), number, true);
}

void ZNConfigManager::writeObject(Object* value, NSString* key, bool postsDefaultsChange) {
    if (!key) return;
    if (!objc::guard([&] { store_->setObject(value, key->utf8()); })) return;  // refused: nothing changed
    std::optional<ConfigCache::Value> cachedValue;
    // An empty value makes finishWrite remove the key from the cache.
    if (value) cachedValue = Ref<>(value);
    finishWrite(key, std::move(cachedValue), value, postsDefaultsChange);
}

void ZNConfigManager::setString(NSString* value, NSString* key) {
    writeObject(value, key, true);
}
void ZNConfigManager::setDictionary(NSDictionary* value, NSString* key) {
    writeObject(value, key, true);
}
void ZNConfigManager::setArray(NSArray* value, NSString* key) {
    writeObject(value, key, false);
}
void ZNConfigManager::setObject(Object* value, NSString* key) {
    writeObject(value, key, false);
}
void ZNConfigManager::removeObjectForKey(NSString* key) {
    writeObject(nullptr, key, false);
}

void ZNConfigManager::setColor(UIColor* value, NSString* key) {
    if (!key) return;
    Ref<NSData> archive = value ? archivedColorData(value->rgba()) : nullptr;
    store_->setObject(archive, key->utf8());
    std::optional<ConfigCache::Value> cachedValue;
    // The colour object is cached rather than its archive, so colorForKey hits the cache without
    // decoding.
    if (value) cachedValue = Ref<>(value);
    finishWrite(key, std::move(cachedValue), value, false);
}

// ---- observers

void ZNConfigManager::addObserver(const Object* observer, NSString* key, ObserverBlock block) {
    if (!observer || !key || !block) return;
    std::unique_lock hold(lock_);
    // The subscript creates the key's list on first registration.
    Observers& registered = observers_[key->utf8()];
    for (auto& [who, existing] : registered)
        if (who == observer) {
            // Replacing in place keeps the observer's position in the call order.
            existing = std::move(block);
            return;
        }
    registered.emplace_back(observer, std::move(block));
}

void ZNConfigManager::removeObserver(const Object* observer, NSString* key) {
    if (!observer || !key) return;
    std::unique_lock hold(lock_);
    auto found = observers_.find(key->utf8());
    if (found == observers_.end()) return;
    std::erase_if(found->second, [&](const auto& entry) { return entry.first == observer; });
    // Empty lists are erased so that keys with no observers do not stay in the map.
    if (found->second.empty()) observers_.erase(found);
}

void ZNConfigManager::removeObserver(const Object* observer) {
    if (!observer) return;
    std::unique_lock hold(lock_);
    for (auto entry = observers_.begin(); entry != observers_.end();) {
        std::erase_if(entry->second, [&](const auto& registered) { return registered.first == observer; });
        // `erase` returns the next entry, so the iterator advances on both branches.
        entry = entry->second.empty() ? observers_.erase(entry) : std::next(entry);
    }
}

void ZNConfigManager::notifyObserversForKey(NSString* key, Object* newValue) {
    if (!key) return;
    Ref<NSString> changedKey(key);
    Ref<> value(newValue);
    // These references keep the key, the value and the manager alive until the queued block has
    // run.
    Ref<ZNConfigManager> self(this);
    dispatch::mainQueue().async([self, changedKey, value] {
        auto userInfo =
            NSDictionary::make({{NSString::make("key"), changedKey},
                                {NSString::make("value"), value ? value : Ref<>(NSNull::null())}});
        NSNotificationCenter::defaultCenter()->post(kZNConfigDidChangeNotification, self, userInfo);
    });

    Observers observers;
    {
        std::shared_lock hold(lock_);
        auto found = observers_.find(key->utf8());
        // The list is copied under the lock, so blocks run without the lock and may add or remove
        // observers. An observer removed after this copy is still called once.
        if (found != observers_.end()) observers = found->second;
    }
    if (observers.empty()) return;
    // The main queue runs blocks in order, so the change notification above is posted before any
    // observer runs.
    dispatch::mainQueue().async([observers = std::move(observers), changedKey, value] {
        for (const auto& [observer, block] : observers) block(changedKey, value);
    });
}
