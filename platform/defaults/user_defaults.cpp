#include "platform/defaults/user_defaults.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/defaults/preferences_file.h"
#include "platform/formats/property_list.h"
#include "platform/foundation/nslog.h"
#include "platform/foundation/nsnumber.h"

namespace {

void report(const std::string& message) {
    NSLog("NSUserDefaults: " + message);
}

// What the store keeps of a caller's value: its property-list form read back, so that it is immutable, shares
// nothing with the caller, and is exactly what the file will hold.
objc::Ref<> storedCopy(const objc::Object* value) {
    formats::Result<std::string> bytes =
        formats::writePropertyList(value, formats::PropertyListFormat::binary);
    formats::Result<objc::Ref<>> copy =
        bytes ? formats::readPropertyList(bytes.value) : formats::Result<objc::Ref<>>::failure(bytes.error);
    if (!copy)
        objc::raise("NSInvalidArgumentException",
                    "Attempt to insert non-property list object: " + copy.error);
    return copy.value;
}

template <class T>
objc::Ref<T> ofKind(objc::Object* value) {
    return objc::Ref<T>(objc::cast<T>(value));
}

}  // namespace

NSUserDefaults::NSUserDefaults(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::string problem;
    objc::Ref<NSDictionary> stored = defaults::loadPreferences(file_, problem);
    if (!problem.empty()) report(problem);
    for (const auto& [key, value] : stored->entries())
        if (auto text = stringValue(key.get())) values_.emplace(std::move(*text), value);
}

objc::Ref<NSUserDefaults> NSUserDefaults::adopt(NSUserDefaults* store) {
    store->setIsa(staticClass());
    return objc::Ref<NSUserDefaults>::adopt(store);
}

objc::Ref<NSUserDefaults> NSUserDefaults::make(const std::filesystem::path& preferencesFolder,
                                               std::string_view bundleIdentifier) {
    return adopt(new NSUserDefaults(preferencesFolder / (std::string(bundleIdentifier) + ".plist")));
}

objc::Ref<NSUserDefaults> NSUserDefaults::makeInMemory() {
    return adopt(new NSUserDefaults({}));
}

objc::Class NSUserDefaults::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSUserDefaults>("NSUserDefaults", objc::rootClass()).get();
    return cls;
}

// ---- reads: the stored value, else the registered one, from the current snapshot

// Each value with its scalar readings, worked out once when the snapshot is made.
struct NSUserDefaults::Snapshot {
    struct Entry {
        objc::Ref<> object;
        bool boolean;
        long long integer;
        double real;
    };
    std::uint64_t version;
    TextMap<Entry> entries;

    const Entry* find(std::string_view key) const {
        auto found = entries.find(key);
        return found == entries.end() ? nullptr : &found->second;
    }
};

// A read finds its store's current snapshot among the few its thread holds, by version, without a lock or a
// shared count; a thread lets go of a snapshot when it takes a newer one in its place, or when it ends.
struct NSUserDefaults::HeldSnapshots {
    static constexpr std::size_t kCount = 4;
    struct Seen {
        std::uint64_t version;
        const Snapshot* snapshot;
    };
    // What a read looks at: plain data in the thread's static block, reached without a call.
    static thread_local Seen seen[kCount];
    // What keeps those alive, touched only when a snapshot is taken.
    struct Owned {
        std::array<std::shared_ptr<const Snapshot>, kCount> snapshots;
        std::size_t next = 0;
    };
    static thread_local Owned owned;

    static const Snapshot* find(std::uint64_t version) {
        for (const Seen& s : seen)
            if (s.version == version) return s.snapshot;
        return nullptr;
    }
    static const Snapshot& keep(std::shared_ptr<const Snapshot> snapshot) {
        std::size_t slot = owned.next++ % kCount;
        seen[slot] = {snapshot->version, snapshot.get()};
        owned.snapshots[slot] = std::move(snapshot);
        return *seen[slot].snapshot;
    }
};

// Initial-exec: the library is loaded with the program, so its few bytes sit in the static block.
[[gnu::tls_model("initial-exec")]] thread_local NSUserDefaults::HeldSnapshots::Seen
    NSUserDefaults::HeldSnapshots::seen[kCount] = {};
thread_local NSUserDefaults::HeldSnapshots::Owned NSUserDefaults::HeldSnapshots::owned;

inline const NSUserDefaults::Snapshot& NSUserDefaults::current() const {
    std::uint64_t version = currentVersion_.load(std::memory_order_acquire);
    if (version != 0)
        if (const Snapshot* held = HeldSnapshots::find(version)) return *held;
    return refresh();
}

std::uint64_t NSUserDefaults::version() const {
    std::uint64_t version = currentVersion_.load(std::memory_order_acquire);
    return version != 0 ? version : refresh().version;
}

const NSUserDefaults::Snapshot& NSUserDefaults::refresh() const {
    static std::atomic<std::uint64_t> lastVersion{0};
    std::lock_guard hold(lock_);
    if (!snapshot_) {
        auto made = std::make_shared<Snapshot>();
        made->version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
        auto add = [&](const Domain& domain) {
            for (const auto& [key, value] : domain)
                made->entries.insert_or_assign(
                    key, Snapshot::Entry{value, boolValueOf(value.get()), integerValueOf(value.get()),
                                         doubleValueOf(value.get())});
        };
        add(registered_);
        add(values_);
        snapshot_ = std::move(made);
        currentVersion_.store(snapshot_->version, std::memory_order_release);
    }
    return HeldSnapshots::keep(snapshot_);
}

template <class Read>
auto NSUserDefaults::read(std::string_view key, Read extract) const {
    const Snapshot::Entry* entry = current().find(key);
    return extract(entry ? entry->object.get() : nullptr);
}

objc::Ref<> NSUserDefaults::objectForKey(std::string_view key) const {
    return read(key, [](objc::Object* value) { return objc::Ref<>(value); });
}

objc::Ref<NSString> NSUserDefaults::stringForKey(std::string_view key) const {
    return read(key, [](objc::Object* value) {
        auto* number = objc::cast<NSNumber>(value);
        return number ? NSString::make(number->stringValue()) : ofKind<NSString>(value);
    });
}

objc::Ref<NSArray> NSUserDefaults::arrayForKey(std::string_view key) const {
    return read(key, ofKind<NSArray>);
}
objc::Ref<NSDictionary> NSUserDefaults::dictionaryForKey(std::string_view key) const {
    return read(key, ofKind<NSDictionary>);
}
objc::Ref<NSData> NSUserDefaults::dataForKey(std::string_view key) const {
    return read(key, ofKind<NSData>);
}
bool NSUserDefaults::boolForKey(std::string_view key) const {
    const Snapshot::Entry* entry = current().find(key);
    return entry && entry->boolean;
}
long long NSUserDefaults::integerForKey(std::string_view key) const {
    const Snapshot::Entry* entry = current().find(key);
    return entry ? entry->integer : 0;
}
float NSUserDefaults::floatForKey(std::string_view key) const {
    return static_cast<float>(doubleForKey(key));
}
double NSUserDefaults::doubleForKey(std::string_view key) const {
    const Snapshot::Entry* entry = current().find(key);
    return entry ? entry->real : 0;
}

// ---- writes

void NSUserDefaults::store(std::string_view key, objc::Ref<> value) {
    std::string name(key);
    std::lock_guard writing(lock_);
    if (value)
        values_.insert_or_assign(std::move(name), std::move(value));
    else
        values_.erase(name);
    ++generation_;
    stale();
}

void NSUserDefaults::stale() {
    currentVersion_.store(0, std::memory_order_release);
    snapshot_.reset();
}

void NSUserDefaults::setObject(objc::Object* value, std::string_view key) {
    store(key, value ? storedCopy(value) : nullptr);
}
void NSUserDefaults::setBool(bool value, std::string_view key) {
    store(key, NSNumber::boolean(value));
}
void NSUserDefaults::setInteger(long long value, std::string_view key) {
    store(key, NSNumber::integer(value));
}
void NSUserDefaults::setFloat(float value, std::string_view key) {
    store(key, NSNumber::real(value));
}
void NSUserDefaults::setDouble(double value, std::string_view key) {
    store(key, NSNumber::real(value));
}
void NSUserDefaults::removeObjectForKey(std::string_view key) {
    store(key, nullptr);
}

void NSUserDefaults::registerDefaults(const NSDictionary* defaults) {
    objc::Ref<> copy = storedCopy(defaults);
    std::lock_guard writing(lock_);
    for (const auto& [key, value] : objc::cast<NSDictionary>(copy.get())->entries())
        registered_.insert_or_assign(*stringValue(key.get()), value);
    stale();
}

// ---- the file

objc::Ref<NSDictionary> NSUserDefaults::snapshot(std::uint64_t& generation) const {
    std::vector<std::pair<std::string, objc::Ref<>>> entries;
    {
        std::lock_guard reading(lock_);
        entries.assign(values_.begin(), values_.end());
        generation = generation_;
    }
    // Sorted, so that the same values always make the same file.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<NSDictionary::Entry> dictionary;
    dictionary.reserve(entries.size());
    for (auto& [key, value] : entries) dictionary.emplace_back(NSString::make(key), std::move(value));
    return NSDictionary::make(std::move(dictionary));
}

bool NSUserDefaults::synchronize() {
    if (file_.empty()) return true;
    std::lock_guard saving(saving_);
    std::uint64_t generation = 0;
    objc::Ref<NSDictionary> values = snapshot(generation);
    if (generation == savedGeneration_) return true;
    std::string error;
    if (!defaults::savePreferences(file_, values.get(), error)) {
        report(error);
        return false;
    }
    savedGeneration_ = generation;
    return true;
}

namespace {
// Registered at load, so that the class is found by name before anyone has touched it.
[[maybe_unused]] const objc::Class registeredClass = NSUserDefaults::staticClass();
}  // namespace
