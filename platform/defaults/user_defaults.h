#pragma once
// The user-defaults store: typed reads and writes of property-list values by key, a registration domain that
// answers keys with no stored value, and a binary property-list file under the sandbox's Library/Preferences.
// Safe from any thread; a read never waits for the disk, and a read of an unchanged store takes no lock.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/foundation/nsstring.h"
#include "platform/foundation/text_map.h"
#include "platform/objc/runtime.h"

class NSUserDefaults : public objc::Object {
public:
    static objc::Class staticClass();
    // The store of `<preferencesFolder>/<bundleIdentifier>.plist`, loaded now.
    static objc::Ref<NSUserDefaults> make(const std::filesystem::path& preferencesFolder,
                                          std::string_view bundleIdentifier);
    // A store kept in memory only.
    static objc::Ref<NSUserDefaults> makeInMemory();

    // Where the process-wide store lives; whoever starts the app says so before the store is first used.
    // Returns false, changing nothing, once the standard store exists. Without a location it is kept in
    // memory only.
    static bool setStandardLocation(std::filesystem::path preferencesFolder, std::string bundleIdentifier);
    static NSUserDefaults* standardUserDefaults();  // lives for the process

    // Absent keys read as nothing, NO, 0 and 0.0. The object reads yield nothing for a value of another kind,
    // except that stringForKey gives a number's text. Numbers and numeric strings both answer the scalar
    // reads.
    objc::Ref<> objectForKey(std::string_view key) const;
    objc::Ref<NSString> stringForKey(std::string_view key) const;
    objc::Ref<NSArray> arrayForKey(std::string_view key) const;
    objc::Ref<NSDictionary> dictionaryForKey(std::string_view key) const;
    objc::Ref<NSData> dataForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    long long integerForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;

    // The store keeps an immutable copy, so a caller's container changed later changes nothing here. A value
    // that is not a property list raises NSInvalidArgumentException and changes nothing; nil removes the key.
    void setObject(objc::Object* value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void setInteger(long long value, std::string_view key);
    void setFloat(float value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Moves on with every change to what reads see, and is never reused by any store: what a caller worked
    // out from this store's values holds while the version it was worked out under is still the current one.
    std::uint64_t version() const;

    // Adds to the registration domain (kept in memory, never written), copied and checked as setObject does.
    void registerDefaults(const NSDictionary* defaults);

    // Writes the changes since the last write. False when the file could not be replaced; it then keeps its
    // previous contents and a later call tries again.
    bool synchronize();

private:
    // What reads see: an immutable picture of both domains, made on the first read after a change.
    struct Snapshot;
    // The snapshots a thread read last, kept alive by it.
    struct HeldSnapshots;

    using Domain = TextMap<objc::Ref<>>;

    explicit NSUserDefaults(std::filesystem::path file);
    static objc::Ref<NSUserDefaults> adopt(NSUserDefaults* store);

    const Snapshot& current() const;
    const Snapshot& refresh() const;
    template <class Read>
    auto read(std::string_view key, Read extract) const;
    void store(std::string_view key, objc::Ref<> value);
    // After a change, under the lock: the next read makes a new snapshot.
    void stale();
    objc::Ref<NSDictionary> snapshot(std::uint64_t& generation) const;

    const std::filesystem::path file_;  // empty: kept in memory only

    mutable std::mutex lock_;  // guards the domains and the snapshot
    Domain values_;
    Domain registered_;
    std::uint64_t generation_ = 0;                      // counts the changes to values_
    mutable std::shared_ptr<const Snapshot> snapshot_;  // null once a change has made it stale
    // The version of `snapshot_` while it is current, else 0. Versions are never reused, by any store.
    mutable std::atomic<std::uint64_t> currentVersion_{0};

    std::mutex saving_;  // one write at a time, so an older snapshot never replaces a newer file
    std::uint64_t savedGeneration_ = 0;
};
