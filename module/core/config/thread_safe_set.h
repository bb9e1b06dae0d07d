#pragma once
// ZNThreadSafeSet: an unordered set of objects that any thread may use, under a read-write lock. Enumeration
// runs over a snapshot without the lock, so the block may change the set (what it adds is not visited).
#include <cstddef>
#include <functional>
#include <shared_mutex>

#include "module/core/export.h"
#include "platform/foundation/foundation.h"
#include "platform/objc/runtime.h"

class ZN_EXPORT ZNThreadSafeSet : public objc::Object {
public:
    using EnumerationBlock = std::function<void(objc::Object* member, bool& stop)>;

    static objc::Class staticClass();
    static objc::Ref<ZNThreadSafeSet> make(const NSArray* members = nullptr);
    ZNThreadSafeSet() = default;  // for the runtime's instances; init leaves them empty

    void addObjectsFromArray(const NSArray* members);
    void addObject(objc::Object* member);  // nil: nothing
    void removeObject(const objc::Object* member);
    void removeAllObjects();
    bool containsObject(const objc::Object* member) const;
    std::size_t count() const;
    objc::Ref<NSArray> allObjects() const;
    void enumerateObjectsUsingBlock(const EnumerationBlock& block) const;

private:
    mutable std::shared_mutex lock_;
    objc::Ref<NSMutableSet> members_ = NSMutableSet::make();
};
