#pragma once
// Object arguments of the runtime faces, checked: nil stays nil, and an object of the wrong kind raises
// NSInvalidArgumentException before anything changes, rather than being taken for nil.
#include <string>
#include <string_view>

#include "platform/foundation/nsblock.h"
#include "platform/objc/runtime.h"

namespace zn {

[[noreturn]] inline void wrongArgument(std::string_view method, std::string_view expected,
                                       const objc::Object* given) {
    objc::raise("NSInvalidArgumentException", std::string(method) + ": expected " + std::string(expected) +
                                                  ", given " + std::string(objc::className(given)));
}

template <class T>
T* argumentAs(objc::Object* value, std::string_view method) {
    if (!value) return nullptr;
    if (T* typed = objc::cast<T>(value)) return typed;
    wrongArgument(method, T::staticClass()->name(), value);
}

template <class Sig>
const std::function<Sig>* blockArgument(objc::Object* value, std::string_view method) {
    if (!value) return nullptr;
    if (const std::function<Sig>* body = ::Block<Sig>::bodyOf(value)) return body;
    wrongArgument(method, "a block of the method's signature", value);
}

}  // namespace zn
