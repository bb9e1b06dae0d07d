#pragma once
// Instance variables: declared from C++ members, read and written by name with their type checked.
#include <string>
#include <string_view>

#include "platform/objc/class.h"
#include "platform/objc/exception.h"

namespace objc {

template <class T, class M>
bool addIvar(Class cls, std::string_view name, M T::*member) {
    static_assert(std::is_base_of_v<Object, T>);
    // The member's place inside T, measured on storage that is never constructed.
    alignas(T) static unsigned char probe[sizeof(T)];
    auto* base = reinterpret_cast<T*>(probe);
    auto offset = reinterpret_cast<unsigned char*>(&(base->*member)) -
                  reinterpret_cast<unsigned char*>(static_cast<Object*>(base));
    return addIvar(cls, name, internTypes(encode<M>()), offset);
}

// The instance variable `name` of `obj` as an M, or nullptr when the object has none by that name.
// Object variables (Ref<T> members) are all read as Ref<U> for any U: one pointer, one layout.
template <class M>
M* ivarPointer(const Object* obj, std::string_view name) {
    if (!obj) return nullptr;
    const Ivar* iv = getInstanceVariable(obj->isa(), name);
    if (!iv) return nullptr;
    static const Types wanted = internTypes(encode<M>());
    if (iv->types != wanted)
        throw SignatureMismatch(std::string(className(obj)) + "." + std::string(name) + " is \"" +
                                *iv->types + "\", read as \"" + encode<M>() + "\"");
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<Object*>(obj)) + iv->offset;
    return reinterpret_cast<M*>(bytes);
}

}  // namespace objc
