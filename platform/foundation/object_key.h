#pragma once
// Objects as keys of dictionaries and sets: hashed and compared by value through the runtime ("hash",
// "isEqual:"), with string keys also found by their text without making a string object.
#include <cstddef>
#include <string_view>

#include "platform/objc/runtime.h"

struct ObjectKey {
    objc::Ref<> object;
    std::size_t hash;

    explicit ObjectKey(objc::Ref<> obj);
};

struct ObjectKeyHash {
    using is_transparent = void;
    std::size_t operator()(const ObjectKey& k) const { return k.hash; }
    std::size_t operator()(std::string_view text) const;
};

struct ObjectKeyEqual {
    using is_transparent = void;
    bool operator()(const ObjectKey& a, const ObjectKey& b) const;
    bool operator()(const ObjectKey& a, std::string_view b) const;
    bool operator()(std::string_view a, const ObjectKey& b) const { return (*this)(b, a); }
};

// The platform's value equality: "isEqual:" through the runtime.
bool isEqual(const objc::Object* a, const objc::Object* b);
