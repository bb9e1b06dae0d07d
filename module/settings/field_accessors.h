#pragma once
// Runtime getters and setters over C++ members, with the settings model's setter semantics: strings and
// lists are copied on set; an object not of the member's class changes nothing.
#include <type_traits>

#include "platform/foundation/foundation.h"
#include "platform/objc/runtime.h"

namespace zn::settings {

template <class U>
objc::Ref<U> kept(objc::Object* value) {
    auto* typed = objc::cast<U>(value);
    if constexpr (std::is_same_v<U, NSString>)
        return typed ? NSString::make(typed->utf8()) : nullptr;
    else if constexpr (std::is_same_v<U, NSArray>)
        return typed ? NSArray::make(typed->items()) : nullptr;
    else
        return objc::Ref<U>(typed);
}

template <auto Member>
struct Field;
template <class T, class M, M T::*Member>
struct Field<Member> {
    using Argument = std::conditional_t<objc::IsRef<M>::value, objc::Object*, M>;
    static M get(objc::Object* self, objc::SEL) { return static_cast<T*>(self)->*Member; }
    // An object of another kind changes nothing, as at every runtime face.
    static void set(objc::Object* self, objc::SEL, Argument value) {
        if constexpr (objc::IsRef<M>::value) {
            if (value && !objc::cast<typename M::element_type>(value)) return;
            static_cast<T*>(self)->*Member = kept<typename M::element_type>(value);
        } else {
            static_cast<T*>(self)->*Member = value;
        }
    }
};

// Adds "name" and "setName:" for `Member`.
template <auto Member, class Builder>
Builder& addField(Builder& builder, std::string_view getter, std::string_view setter) {
    return builder.method(getter, Field<Member>::get).method(setter, Field<Member>::set);
}

}  // namespace zn::settings
