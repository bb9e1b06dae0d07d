#pragma once
// Object arguments of the runtime faces, checked. Nil stays nil. An object of the wrong kind makes the whole
// call do nothing, the same way everywhere: nothing changes, nothing is raised, and the result is nil, NO or
// 0. A face reads all its arguments first and acts only when every one is of its kind.
#include <functional>
#include <optional>
#include <type_traits>

#include "platform/foundation/nsblock.h"
#include "platform/objc/runtime.h"

namespace zn {

// The argument as a T (nil: a null T*), or nothing when it is an object of another kind.
template <class T>
std::optional<T*> argumentAs(objc::Object* value) {
    if constexpr (std::is_same_v<T, objc::Object>) {
        return value;  // any object will do
    } else {
        if (!value) return static_cast<T*>(nullptr);
        if (T* typed = objc::cast<T>(value)) return typed;
        return std::nullopt;
    }
}

// The body of a block argument (nil: a null pointer), or nothing when it is not a block of that signature.
template <class Sig>
std::optional<const std::function<Sig>*> blockArgument(objc::Object* value) {
    if (!value) return static_cast<const std::function<Sig>*>(nullptr);
    if (const std::function<Sig>* body = ::Block<Sig>::bodyOf(value)) return body;
    return std::nullopt;
}

}  // namespace zn
