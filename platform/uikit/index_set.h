#pragma once
// Index sets: sorted, distinct indexes, as tables name the sections an update touches.
#include <initializer_list>
#include <set>

#include "platform/objc/runtime.h"

class NSIndexSet : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSIndexSet> make(std::initializer_list<unsigned long> indexes = {});

    unsigned long count() const { return indexes_.size(); }
    bool containsIndex(unsigned long index) const { return indexes_.count(index) != 0; }
    const std::set<unsigned long>& indexes() const { return indexes_; }

protected:
    NSIndexSet() = default;
    std::set<unsigned long> indexes_;

private:
    friend struct NSIndexSetMethods;
};

class NSMutableIndexSet : public NSIndexSet {
public:
    static objc::Class staticClass();
    static objc::Ref<NSMutableIndexSet> make(std::initializer_list<unsigned long> indexes = {});

    void addIndex(unsigned long index) { objc::send<void>(this, "addIndex:", index); }
    void removeIndex(unsigned long index) { objc::send<void>(this, "removeIndex:", index); }

private:
    friend struct NSIndexSetMethods;
};
