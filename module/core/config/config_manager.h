#pragma once
// ZNConfigManager: a cached, typed, thread-safe front for the standard user defaults, with per-key observers.
// The cache sees only writes made through the manager: a key written straight to the store keeps its cached
// value until the cache entry goes (a write through the manager, clearCache, clearCacheForKey, the
// platform's memory warning, or eviction past 200 entries). A read of an absent key caches the default asked
// for. Every operation may be called from any thread; observers and the change notification run on the main
// queue, after the write has returned. A nil key makes reads return their default and writes do nothing.
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "module/core/config/config_cache.h"
#include "module/core/export.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/objc/runtime.h"
#include "platform/uikit/color.h"

inline constexpr std::string_view kZNConfigDidChangeNotification = "ZNConfigDidChangeNotification";

class ZN_EXPORT ZNConfigManager : public objc::Object {
public:
    using ObserverBlock = std::function<void(NSString* key, objc::Object* newValue)>;
    static constexpr std::size_t kCacheLimit = 200;

    static objc::Class staticClass();
    static ZNConfigManager* sharedManager();  // over the standard store; lives for the process
    // A manager of its own over `store`, apart from the shared one.
    static objc::Ref<ZNConfigManager> make(NSUserDefaults* store);
    ~ZNConfigManager() override;

    bool boolForKey(NSString* key, bool defaultValue);
    long long integerForKey(NSString* key, long long defaultValue);
    // The store keeps single precision; a cached value keeps the double it was written or read as.
    double floatForKey(NSString* key, double defaultValue);
    // A value of another kind reads as the default or nothing; the store gives a stored number's text.
    objc::Ref<NSString> stringForKey(NSString* key, NSString* defaultValue = nullptr);
    // A cached colour, else the store's colour archive decoded; the default when neither gives one.
    objc::Ref<UIColor> colorForKey(NSString* key, UIColor* defaultValue);
    objc::Ref<NSDictionary> dictionaryForKey(NSString* key);
    objc::Ref<NSArray> arrayForKey(NSString* key);
    objc::Ref<> objectForKey(NSString* key);

    // Each write goes to the store and to disk, then to the cache, then to the observers. A nil value removes
    // the key. A value the store refuses (not a property list) changes nothing, and nothing is raised.
    void setBool(bool value, NSString* key);
    void setInteger(long long value, NSString* key);
    void setFloat(double value, NSString* key);
    void setString(NSString* value, NSString* key);
    void setDictionary(NSDictionary* value, NSString* key);
    void setArray(NSArray* value, NSString* key);
    void setObject(objc::Object* value, NSString* key);
    // Stored as the colour's keyed archive (in the current appearance); a colour that cannot be archived
    // removes the key while the cache keeps it. Observers and the notification receive the colour.
    void setColor(UIColor* value, NSString* key);
    void removeObjectForKey(NSString* key);

    void clearCache();
    void clearCacheForKey(NSString* key);
    // Caches the switches that the host's screens read most.
    void preloadCommonConfigs();

    // Observers are identified by address and not retained: one must remove itself before it goes. A second
    // registration for the same key replaces the block.
    void addObserver(const objc::Object* observer, NSString* key, ObserverBlock block);
    void removeObserver(const objc::Object* observer, NSString* key);
    void removeObserver(const objc::Object* observer);
    // Queues on the main queue the change notification, then the key's observers as registered now.
    void notifyObserversForKey(NSString* key, objc::Object* newValue);

private:
    using Observers = std::vector<std::pair<const objc::Object*, ObserverBlock>>;  // in registration order

    explicit ZNConfigManager(NSUserDefaults* store);
    void observeMemoryWarnings();

    std::optional<zn::ConfigCache::Value> cached(std::string_view key) const;
    void cache(std::string_view key, zn::ConfigCache::Value value);
    void uncache(std::string_view key);
    template <class T, class ReadCached, class ReadStored, class Box>
    T readScalar(NSString* key, T defaultValue, ReadCached readCached, ReadStored readStored, Box box);
    template <class T>
    objc::Ref<T> readObject(NSString* key,
                            objc::Ref<T> (NSUserDefaults::*readStored)(std::string_view) const);
    // The object writes: `value` to the store and the cache, or the key's removal from both when it is nil.
    void writeObject(objc::Object* value, NSString* key, bool postsDefaultsChange);
    void finishWrite(NSString* key, std::optional<zn::ConfigCache::Value> cachedValue, objc::Object* newValue,
                     bool postsDefaultsChange);

    objc::Ref<NSUserDefaults> store_;
    objc::Ref<> memoryWarningToken_;
    mutable std::shared_mutex lock_;  // guards cache_ and observers_
    zn::ConfigCache cache_{kCacheLimit};
    std::unordered_map<std::string, Observers> observers_;
};
