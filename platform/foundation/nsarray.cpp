#include "platform/foundation/nsarray.h"

#include <algorithm>
#include <string>

#include "platform/foundation/geometry.h"
#include "platform/foundation/kvc.h"
#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsstring.h"
#include "platform/foundation/object_key.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

namespace {
[[noreturn]] void outOfRange(const char* method, std::size_t index, std::size_t count) {
    objc::raise("NSRangeException", std::string(method) + ": index " + std::to_string(index) +
                                        " beyond bounds [0 .. " +
                                        (count ? std::to_string(count - 1) : std::string("-1")) + "]");
}
void requireObject(const Object* obj, const char* method) {
    if (!obj) objc::raise("NSInvalidArgumentException", std::string(method) + ": object cannot be nil");
}
}  // namespace

Ref<NSArray> NSArray::make(std::vector<Ref<>> items) {
    for (const auto& item : items) requireObject(item, "+[NSArray arrayWithObjects:]");
    auto* a = new NSArray(std::move(items));
    a->setIsa(staticClass());
    return Ref<NSArray>::adopt(a);
}

Ref<> NSArray::objectAtIndex(std::size_t index) const {
    if (index >= items_.size()) outOfRange("-[NSArray objectAtIndex:]", index, items_.size());
    return items_[index];
}

long NSArray::indexOfObject(const Object* obj) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (isEqual(items_[i], obj)) return static_cast<long>(i);
    return NSNotFound;
}

bool NSArray::containsObject(const Object* obj) const {
    return indexOfObject(obj) != NSNotFound;
}

bool NSArray::isEqualToArray(const NSArray* other) const {
    return other && std::equal(items_.begin(), items_.end(), other->items_.begin(), other->items_.end(),
                               [](const Ref<>& a, const Ref<>& b) { return isEqual(a, b); });
}

Ref<NSMutableArray> NSMutableArray::make(std::vector<Ref<>> items) {
    for (const auto& item : items) requireObject(item, "+[NSMutableArray arrayWithObjects:]");
    auto* a = new NSMutableArray(std::move(items));
    a->setIsa(staticClass());
    return Ref<NSMutableArray>::adopt(a);
}

void NSMutableArray::addObject(Object* obj) {
    requireObject(obj, "-[NSMutableArray addObject:]");
    items_.emplace_back(obj);
}

void NSMutableArray::insertObject(Object* obj, std::size_t index) {
    requireObject(obj, "-[NSMutableArray insertObject:atIndex:]");
    if (index > items_.size()) outOfRange("-[NSMutableArray insertObject:atIndex:]", index, items_.size());
    items_.emplace(items_.begin() + static_cast<std::ptrdiff_t>(index), obj);
}

void NSMutableArray::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) outOfRange("-[NSMutableArray removeObjectAtIndex:]", index, items_.size());
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void NSMutableArray::removeObject(const Object* obj) {
    std::erase_if(items_, [&](const Ref<>& item) { return isEqual(item, obj); });
}

void NSMutableArray::replaceObjectAtIndex(std::size_t index, Object* obj) {
    requireObject(obj, "-[NSMutableArray replaceObjectAtIndex:withObject:]");
    if (index >= items_.size())
        outOfRange("-[NSMutableArray replaceObjectAtIndex:withObject:]", index, items_.size());
    items_[index] = Ref<>(obj);
}

// The runtime face: the methods the class answers.
namespace {
namespace imp {
const NSArray* self_(Object* self) {
    return static_cast<const NSArray*>(self);
}
NSMutableArray* mutableSelf(Object* self) {
    return static_cast<NSMutableArray*>(self);
}

unsigned long count(Object* self, SEL) {
    return self_(self)->count();
}
Ref<> objectAtIndex(Object* self, SEL, unsigned long i) {
    return self_(self)->objectAtIndex(i);
}
Ref<> firstObject(Object* self, SEL) {
    return self_(self)->firstObject();
}
Ref<> lastObject(Object* self, SEL) {
    return self_(self)->lastObject();
}
bool containsObject(Object* self, SEL, Object* obj) {
    return self_(self)->containsObject(obj);
}
long indexOfObject(Object* self, SEL, Object* obj) {
    return self_(self)->indexOfObject(obj);
}
bool isEqual(Object* self, SEL, Object* other) {
    return self_(self)->isEqualToArray(objc::cast<NSArray>(other));
}
unsigned long hash(Object* self, SEL) {
    return self_(self)->count();
}
Ref<> copy(Object* self, SEL) {
    return NSArray::make(self_(self)->items());
}
Ref<> mutableCopy(Object* self, SEL) {
    return NSMutableArray::make(self_(self)->items());
}
// An array answers a key with the array of its elements' answers; nil answers become nulls.
Ref<> valueForKeyOfEach(Object* self, SEL, Object* key) {
    std::string name = stringValue(key).value_or("");
    std::vector<Ref<>> values;
    for (const Ref<>& item : self_(self)->items()) {
        Ref<> v = valueForKey(item, name);
        values.push_back(v ? v : Ref<>(NSNull::null()));
    }
    return NSArray::make(std::move(values));
}

void addObject(Object* self, SEL, Object* obj) {
    mutableSelf(self)->addObject(obj);
}
void insertObjectAtIndex(Object* self, SEL, Object* obj, unsigned long i) {
    mutableSelf(self)->insertObject(obj, i);
}
void removeObjectAtIndex(Object* self, SEL, unsigned long i) {
    mutableSelf(self)->removeObjectAtIndex(i);
}
void removeObject(Object* self, SEL, Object* obj) {
    mutableSelf(self)->removeObject(obj);
}
void removeAllObjects(Object* self, SEL) {
    mutableSelf(self)->removeAllObjects();
}
}  // namespace imp
}  // namespace

objc::Class NSArray::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSArray>("NSArray", objc::rootClass())
                                       .method("count", imp::count)
                                       .method("objectAtIndex:", imp::objectAtIndex)
                                       .method("firstObject", imp::firstObject)
                                       .method("lastObject", imp::lastObject)
                                       .method("containsObject:", imp::containsObject)
                                       .method("indexOfObject:", imp::indexOfObject)
                                       .method("isEqual:", imp::isEqual)
                                       .method("isEqualToArray:", imp::isEqual)
                                       .method("hash", imp::hash)
                                       .method("copy", imp::copy)
                                       .method("mutableCopy", imp::mutableCopy)
                                       .method("valueForKey:", imp::valueForKeyOfEach)
                                       .get();
    return cls;
}

objc::Class NSMutableArray::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSMutableArray>("NSMutableArray", NSArray::staticClass())
            .method("addObject:", imp::addObject)
            .method("insertObject:atIndex:", imp::insertObjectAtIndex)
            .method("removeObjectAtIndex:", imp::removeObjectAtIndex)
            .method("removeObject:", imp::removeObject)
            .method("removeAllObjects", imp::removeAllObjects)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered[] = {NSArray::staticClass(), NSMutableArray::staticClass()};
}  // namespace
