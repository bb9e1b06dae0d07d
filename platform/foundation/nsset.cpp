#include "platform/foundation/nsset.h"

#include "platform/foundation/nsarray.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

Ref<NSSet> NSSet::make(const std::vector<Ref<>>& items) {
    auto s = Ref<NSSet>::adopt(new NSSet);
    s->setIsa(staticClass());
    for (const auto& item : items)
        if (item) s->items_.emplace(item);
    return s;
}

bool NSSet::containsObject(const Object* obj) const {
    return obj && items_.contains(ObjectKey(Ref<>(const_cast<Object*>(obj))));
}

std::vector<Ref<>> NSSet::allObjects() const {
    std::vector<Ref<>> all;
    for (const auto& k : items_) all.push_back(k.object);
    return all;
}

Ref<NSMutableSet> NSMutableSet::make(const std::vector<Ref<>>& items) {
    auto s = Ref<NSMutableSet>::adopt(new NSMutableSet);
    s->setIsa(staticClass());
    for (const auto& item : items) s->addObject(item);
    return s;
}

void NSMutableSet::addObject(Object* obj) {
    if (!obj) objc::raise("NSInvalidArgumentException", "-[NSMutableSet addObject:]: object cannot be nil");
    items_.emplace(Ref<>(obj));
}

void NSMutableSet::removeObject(const Object* obj) {
    if (obj) items_.erase(ObjectKey(Ref<>(const_cast<Object*>(obj))));
}

// The runtime face: the methods the class answers.
namespace {
namespace imp {
const NSSet* self_(Object* self) {
    return static_cast<const NSSet*>(self);
}

unsigned long count(Object* self, SEL) {
    return self_(self)->count();
}
bool containsObject(Object* self, SEL, Object* obj) {
    return self_(self)->containsObject(obj);
}
Ref<> allObjects(Object* self, SEL) {
    return NSArray::make(self_(self)->allObjects());
}
void addObject(Object* self, SEL, Object* obj) {
    static_cast<NSMutableSet*>(self)->addObject(obj);
}
void removeObject(Object* self, SEL, Object* obj) {
    static_cast<NSMutableSet*>(self)->removeObject(obj);
}
}  // namespace imp
}  // namespace

objc::Class NSSet::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSSet>("NSSet", objc::rootClass())
                                       .method("count", imp::count)
                                       .method("containsObject:", imp::containsObject)
                                       .method("allObjects", imp::allObjects)
                                       .get();
    return cls;
}

objc::Class NSMutableSet::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSMutableSet>("NSMutableSet", NSSet::staticClass())
                                       .method("addObject:", imp::addObject)
                                       .method("removeObject:", imp::removeObject)
                                       .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered[] = {NSSet::staticClass(), NSMutableSet::staticClass()};
}  // namespace
