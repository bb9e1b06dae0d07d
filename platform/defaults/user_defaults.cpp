#include "platform/defaults/user_defaults.h"

#include <algorithm>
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

template <class Domain>
objc::Object* valueIn(const Domain& domain, std::string_view key) {
    auto found = domain.find(key);
    return found == domain.end() ? nullptr : found->second.get();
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

// ---- reads: the stored value, else the registered one, looked at under the shared lock

template <class Read>
auto NSUserDefaults::read(std::string_view key, Read extract) const {
    std::shared_lock reading(lock_);
    objc::Object* stored = valueIn(values_, key);
    return extract(stored ? stored : valueIn(registered_, key));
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
    return read(key, boolValueOf);
}
long long NSUserDefaults::integerForKey(std::string_view key) const {
    return read(key, integerValueOf);
}
float NSUserDefaults::floatForKey(std::string_view key) const {
    return static_cast<float>(read(key, doubleValueOf));
}
double NSUserDefaults::doubleForKey(std::string_view key) const {
    return read(key, doubleValueOf);
}

// ---- writes

void NSUserDefaults::store(std::string_view key, objc::Ref<> value) {
    std::string name(key);
    std::unique_lock writing(lock_);
    if (value)
        values_.insert_or_assign(std::move(name), std::move(value));
    else
        values_.erase(name);
    ++generation_;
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
    std::unique_lock writing(lock_);
    for (const auto& [key, value] : objc::cast<NSDictionary>(copy.get())->entries())
        registered_.insert_or_assign(*stringValue(key.get()), value);
}

// ---- the file

objc::Ref<NSDictionary> NSUserDefaults::snapshot(std::uint64_t& generation) const {
    std::vector<std::pair<std::string, objc::Ref<>>> entries;
    {
        std::shared_lock reading(lock_);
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
