#include "platform/foundation/nsdictionary.h"

#include <string>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsstring.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

namespace {
void requireKeyAndValue(const Object* value, const Object* key, const char* method) {
    if (!key) objc::raise("NSInvalidArgumentException", std::string(method) + ": key cannot be nil");
    if (!value) objc::raise("NSInvalidArgumentException", std::string(method) + ": object cannot be nil");
}
// Keys are copied as the platform copies them; an immutable key is its own copy.
Ref<> copyKey(Object* key) {
    if (objc::isKindOfClass(key, NSMutableString::staticClass()))
        return NSString::make(static_cast<NSString*>(key)->utf8());
    return Ref<>(key);
}
}  // namespace

Ref<NSDictionary> NSDictionary::make(std::vector<Entry> entries) {
    auto d = Ref<NSDictionary>::adopt(new NSDictionary);
    d->setIsa(staticClass());
    for (auto& [key, value] : entries) {
        requireKeyAndValue(value, key, "+[NSDictionary dictionaryWithObjects:forKeys:]");
        d->set(copyKey(key), std::move(value));
    }
    return d;
}

Ref<> NSDictionary::objectForKey(const Object* key) const {
    if (!key) return nullptr;
    auto it = index_.find(ObjectKey(Ref<>(const_cast<Object*>(key))));
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

Ref<> NSDictionary::objectForKey(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

std::vector<Ref<>> NSDictionary::allKeys() const {
    std::vector<Ref<>> keys;
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
}

std::vector<Ref<>> NSDictionary::allValues() const {
    std::vector<Ref<>> values;
    for (const auto& e : entries_) values.push_back(e.second);
    return values;
}

bool NSDictionary::isEqualToDictionary(const NSDictionary* other) const {
    if (!other || other->count() != count()) return false;
    for (const auto& [key, value] : entries_)
        if (!isEqual(value, other->objectForKey(key))) return false;
    return true;
}

void NSDictionary::set(Ref<> key, Ref<> value) {
    ObjectKey k(std::move(key));
    if (auto it = index_.find(k); it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    index_.emplace(k, entries_.size());
    entries_.emplace_back(k.object, std::move(value));
}

void NSDictionary::remove(const Object* key) {
    if (!key) return;
    auto it = index_.find(ObjectKey(Ref<>(const_cast<Object*>(key))));
    if (it == index_.end()) return;
    std::size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [k, i] : index_)
        if (i > position) --i;
}

void NSDictionary::clear() {
    entries_.clear();
    index_.clear();
}

Ref<NSMutableDictionary> NSMutableDictionary::make(std::vector<Entry> entries) {
    auto d = Ref<NSMutableDictionary>::adopt(new NSMutableDictionary);
    d->setIsa(staticClass());
    for (auto& [key, value] : entries) d->setObject(value, key);
    return d;
}

void NSMutableDictionary::setObject(Object* value, Object* key) {
    requireKeyAndValue(value, key, "-[NSMutableDictionary setObject:forKey:]");
    set(copyKey(key), Ref<>(value));
}

void NSMutableDictionary::setObject(Object* value, std::string_view key) {
    setObject(value, NSString::make(key));
}

void NSMutableDictionary::removeObjectForKey(std::string_view key) {
    remove(NSString::make(key));
}

// The runtime face: the methods the class answers.
namespace {
namespace imp {
const NSDictionary* self_(Object* self) {
    return static_cast<const NSDictionary*>(self);
}
NSMutableDictionary* mutableSelf(Object* self) {
    return static_cast<NSMutableDictionary*>(self);
}

unsigned long count(Object* self, SEL) {
    return self_(self)->count();
}
Ref<> objectForKey(Object* self, SEL, Object* key) {
    return self_(self)->objectForKey(key);
}
Ref<> allKeys(Object* self, SEL) {
    return NSArray::make(self_(self)->allKeys());
}
Ref<> allValues(Object* self, SEL) {
    return NSArray::make(self_(self)->allValues());
}
bool isEqual(Object* self, SEL, Object* other) {
    return self_(self)->isEqualToDictionary(objc::cast<NSDictionary>(other));
}
unsigned long hash(Object* self, SEL) {
    return self_(self)->count();
}
Ref<> copy(Object* self, SEL) {
    return NSDictionary::make(self_(self)->entries());
}
Ref<> mutableCopy(Object* self, SEL) {
    return NSMutableDictionary::make(self_(self)->entries());
}

void setObjectForKey(Object* self, SEL, Object* value, Object* key) {
    mutableSelf(self)->setObject(value, key);
}
// Through key-value coding a nil value removes the entry instead of raising.
void setValueForKey(Object* self, SEL, Object* value, Object* key) {
    if (value)
        mutableSelf(self)->setObject(value, key);
    else
        mutableSelf(self)->removeObjectForKey(key);
}
void removeObjectForKey(Object* self, SEL, Object* key) {
    mutableSelf(self)->removeObjectForKey(key);
}
void removeAllObjects(Object* self, SEL) {
    mutableSelf(self)->removeAllObjects();
}
}  // namespace imp
}  // namespace

objc::Class NSDictionary::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSDictionary>("NSDictionary", objc::rootClass())
                                       .method("count", imp::count)
                                       .method("objectForKey:", imp::objectForKey)
                                       .method("valueForKey:", imp::objectForKey)
                                       .method("allKeys", imp::allKeys)
                                       .method("allValues", imp::allValues)
                                       .method("isEqual:", imp::isEqual)
                                       .method("isEqualToDictionary:", imp::isEqual)
                                       .method("hash", imp::hash)
                                       .method("copy", imp::copy)
                                       .method("mutableCopy", imp::mutableCopy)
                                       .get();
    return cls;
}

objc::Class NSMutableDictionary::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSMutableDictionary>("NSMutableDictionary", NSDictionary::staticClass())
            .method("setObject:forKey:", imp::setObjectForKey)
            .method("setValue:forKey:", imp::setValueForKey)
            .method("removeObjectForKey:", imp::removeObjectForKey)
            .method("removeAllObjects", imp::removeAllObjects)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered[] = {NSDictionary::staticClass(),
                                                   NSMutableDictionary::staticClass()};
}  // namespace
