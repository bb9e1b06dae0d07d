#pragma once
// Ordered collections of objects; a mutable subclass adds, inserts and removes.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/objc/runtime.h"

class NSArray : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSArray> make(std::vector<objc::Ref<>> items = {});

    std::size_t count() const { return items_.size(); }
    objc::Ref<> objectAtIndex(std::size_t index) const;  // raises NSRangeException past the end
    objc::Ref<> firstObject() const { return items_.empty() ? nullptr : items_.front(); }
    objc::Ref<> lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    bool containsObject(const objc::Object* obj) const;
    long indexOfObject(const objc::Object* obj) const;  // NSNotFound when absent
    const std::vector<objc::Ref<>>& items() const { return items_; }
    bool isEqualToArray(const NSArray* other) const;

protected:
    explicit NSArray(std::vector<objc::Ref<>> items) : items_(std::move(items)) {}
    std::vector<objc::Ref<>> items_;
};

class NSMutableArray : public NSArray {
public:
    static objc::Class staticClass();
    static objc::Ref<NSMutableArray> make(std::vector<objc::Ref<>> items = {});

    void addObject(objc::Object* obj);  // nil raises NSInvalidArgumentException, as on the platform
    void insertObject(objc::Object* obj, std::size_t index);
    void removeObjectAtIndex(std::size_t index);
    void removeObject(const objc::Object* obj);  // every equal object
    void removeAllObjects() { items_.clear(); }
    void replaceObjectAtIndex(std::size_t index, objc::Object* obj);

private:
    using NSArray::NSArray;
};
