#pragma once
// Unordered collections of distinct objects (by "isEqual:").
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "platform/foundation/object_key.h"
#include "platform/objc/runtime.h"

class NSSet : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSSet> make(const std::vector<objc::Ref<>>& items = {});

    std::size_t count() const { return items_.size(); }
    bool containsObject(const objc::Object* obj) const;
    std::vector<objc::Ref<>> allObjects() const;

protected:
    NSSet() = default;
    std::unordered_set<ObjectKey, ObjectKeyHash, ObjectKeyEqual> items_;
};

class NSMutableSet : public NSSet {
public:
    static objc::Class staticClass();
    static objc::Ref<NSMutableSet> make(const std::vector<objc::Ref<>>& items = {});

    void addObject(objc::Object* obj);
    void removeObject(const objc::Object* obj);
    void removeAllObjects() { items_.clear(); }

private:
    NSMutableSet() = default;
};
