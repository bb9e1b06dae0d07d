#pragma once
// Runtime getters and setters made from C++ members, so a class lists its properties in one line each:
//   .method("isHidden", Accessor<&UIView::hidden_>::get).method("setHidden:",
//   Accessor<&UIView::hidden_>::set)
#include "platform/objc/runtime.h"

namespace uikit {

// Objects go into a setter as plain pointers and are held as Refs.
template <class M>
struct Passed {
    using type = M;
};
template <class U>
struct Passed<objc::Ref<U>> {
    using type = U*;
};

template <auto Member>
struct Accessor;
template <class T, class M, M T::*Member>
struct Accessor<Member> {
    using Value = typename Passed<M>::type;
    static M get(objc::Object* self, objc::SEL) { return static_cast<T*>(self)->*Member; }
    static void set(objc::Object* self, objc::SEL, Value value) { static_cast<T*>(self)->*Member = value; }
};

// A setter that, once the value is in, calls `changed` with the object (to ask for a layout pass, say).
template <auto Member, void (*Changed)(objc::Object*)>
struct ChangingAccessor {
    static void set(objc::Object* self, objc::SEL cmd, typename Accessor<Member>::Value value) {
        Accessor<Member>::set(self, cmd, value);
        Changed(self);
    }
};

// The getter and the setter of one property, in the platform's spelling ("hidden": "hidden" and
// "setHidden:").
template <auto Member, class Builder>
Builder& addAccessors(Builder& builder, std::string_view getter, std::string_view setter) {
    return builder.method(getter, Accessor<Member>::get).method(setter, Accessor<Member>::set);
}
// The same, with a setter that calls `Changed` after each change.
template <auto Member, void (*Changed)(objc::Object*), class Builder>
Builder& addAccessors(Builder& builder, std::string_view getter, std::string_view setter) {
    return builder.method(getter, Accessor<Member>::get)
        .method(setter, ChangingAccessor<Member, Changed>::set);
}

}  // namespace uikit
