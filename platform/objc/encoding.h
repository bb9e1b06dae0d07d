#pragma once
// Type encodings derived from C++ signatures, in the runtime's own spelling ("v@:@", "B@:{CGPoint=dd}").
// A method's encoding is interned, so checking a send against it is one pointer comparison.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/objc/ref.h"
#include "platform/objc/selector.h"

namespace objc {

// Interned encoding text: equal encodings are the same pointer.
using Types = const std::string*;
Types internTypes(std::string_view text);

// Structs passed by value name themselves by specialising this (see platform/foundation/geometry.h).
template <class T>
struct StructEncoding;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
constexpr bool isObjectPointer =
    std::is_pointer_v<T>&& std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T>
std::string encode() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, void>)
        return "v";
    else if constexpr (std::is_same_v<U, bool>)
        return "B";
    else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, signed char>)
        return "c";
    else if constexpr (std::is_same_v<U, unsigned char>)
        return "C";
    else if constexpr (std::is_same_v<U, short>)
        return "s";
    else if constexpr (std::is_same_v<U, unsigned short>)
        return "S";
    else if constexpr (std::is_same_v<U, int>)
        return "i";
    else if constexpr (std::is_same_v<U, unsigned int>)
        return "I";
    else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>)
        return "q";
    else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>)
        return "Q";
    else if constexpr (std::is_same_v<U, float>)
        return "f";
    else if constexpr (std::is_same_v<U, double>)
        return "d";
    else if constexpr (std::is_same_v<U, SEL>)
        return ":";
    else if constexpr (std::is_same_v<U, Class>)
        return "#";
    else if constexpr (isObjectPointer<U> || IsRef<U>::value)
        return "@";
    else if constexpr (std::is_same_v<U, const char*>)
        return "*";
    else if constexpr (std::is_same_v<U, void*> || std::is_same_v<U, const void*>)
        return "^v";
    else if constexpr (std::is_pointer_v<U>)  // out-arguments: "^d" for double*, "^@" for an object slot
        return "^" + encode<std::remove_pointer_t<U>>();
    else
        return std::string(StructEncoding<U>::value);
}

// Objects go in borrowed (a plain pointer) and come out owned (a Ref), so no result is ever left without an
// owner.
template <class A>
constexpr bool isValidArgument = !IsRef<std::remove_cvref_t<A>>::value && !std::is_reference_v<A>;
template <class R>
constexpr bool isValidResult = (!isObjectPointer<R> || std::is_same_v<R, Class>)&&!std::is_reference_v<R>;

template <class Sig>
struct Signature;
template <class R, class... A>
struct Signature<R(A...)> {
    static_assert(isValidResult<R>, "object results are returned as objc::Ref<T>");
    static_assert((isValidArgument<A> && ...), "object arguments are passed as plain pointers");
    using Imp = R (*)(id, SEL, A...);
    // Every send compares against this; the interning stays out of line, so that what is left inlines.
    static Types types() {
        static const Types t = intern();
        return t;
    }

private:
    [[gnu::noinline]] static Types intern() {
        return internTypes(encode<R>() + "@:" + (std::string() + ... + encode<A>()));
    }
};

}  // namespace objc
