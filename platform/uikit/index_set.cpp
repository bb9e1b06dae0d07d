#include "platform/uikit/index_set.h"

#include "platform/foundation/geometry.h"

struct NSIndexSetMethods {
    static NSIndexSet* set(objc::Object* self) { return static_cast<NSIndexSet*>(self); }

    template <class T>
    static objc::Ref<T> withIndexes(std::initializer_list<unsigned long> indexes) {
        auto* made = new T;
        made->setIsa(T::staticClass());
        made->indexes_ = indexes;
        return objc::Ref<T>::adopt(made);
    }
    static objc::Ref<NSIndexSet> indexSet(objc::Object* cls, objc::SEL) {
        return cls == NSMutableIndexSet::staticClass() ? objc::Ref<NSIndexSet>(NSMutableIndexSet::make())
                                                       : NSIndexSet::make();
    }
    static objc::Ref<NSIndexSet> withIndex(objc::Object* cls, objc::SEL cmd, unsigned long index) {
        auto made = indexSet(cls, cmd);
        made->indexes_.insert(index);
        return made;
    }
    static unsigned long count(objc::Object* self, objc::SEL) { return set(self)->count(); }
    static bool containsIndex(objc::Object* self, objc::SEL, unsigned long index) {
        return set(self)->containsIndex(index);
    }
    // NSNotFound when empty, as on the platform.
    static unsigned long firstIndex(objc::Object* self, objc::SEL) {
        return set(self)->indexes_.empty() ? static_cast<unsigned long>(NSNotFound)
                                           : *set(self)->indexes_.begin();
    }
    static unsigned long lastIndex(objc::Object* self, objc::SEL) {
        return set(self)->indexes_.empty() ? static_cast<unsigned long>(NSNotFound)
                                           : *set(self)->indexes_.rbegin();
    }
    static void addIndex(objc::Object* self, objc::SEL, unsigned long index) {
        set(self)->indexes_.insert(index);
    }
    static void removeIndex(objc::Object* self, objc::SEL, unsigned long index) {
        set(self)->indexes_.erase(index);
    }

    static objc::Class defineImmutable() {
        return objc::ClassBuilder<NSIndexSet>("NSIndexSet", objc::rootClass())
            .classMethod("indexSet", indexSet)
            .classMethod("indexSetWithIndex:", withIndex)
            .method("count", count)
            .method("containsIndex:", containsIndex)
            .method("firstIndex", firstIndex)
            .method("lastIndex", lastIndex)
            .get();
    }
    static objc::Class defineMutable() {
        return objc::ClassBuilder<NSMutableIndexSet>("NSMutableIndexSet", NSIndexSet::staticClass())
            .method("addIndex:", addIndex)
            .method("removeIndex:", removeIndex)
            .get();
    }
};

objc::Class NSIndexSet::staticClass() {
    static const objc::Class cls = NSIndexSetMethods::defineImmutable();
    return cls;
}
objc::Class NSMutableIndexSet::staticClass() {
    static const objc::Class cls = NSIndexSetMethods::defineMutable();
    return cls;
}
objc::Ref<NSIndexSet> NSIndexSet::make(std::initializer_list<unsigned long> indexes) {
    return NSIndexSetMethods::withIndexes<NSIndexSet>(indexes);
}
objc::Ref<NSMutableIndexSet> NSMutableIndexSet::make(std::initializer_list<unsigned long> indexes) {
    return NSIndexSetMethods::withIndexes<NSMutableIndexSet>(indexes);
}

namespace {
[[maybe_unused]] const objc::Class indexSetClass = NSIndexSet::staticClass();
[[maybe_unused]] const objc::Class mutableIndexSetClass = NSMutableIndexSet::staticClass();
}  // namespace
