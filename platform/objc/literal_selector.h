#pragma once
// A selector spelled in the source, interned on its first use and then kept: a hot send pays no lookup by
// spelling. objc::selector<"setCornerRadius:">() names it where it is used.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/objc/selector.h"

namespace objc {

template <std::size_t N>
struct SelectorSpelling {
    consteval SelectorSpelling(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
    char chars[N];
};

template <SelectorSpelling Spelling>
SEL selector() {
    static const SEL interned = sel(Spelling.view());
    return interned;
}

}  // namespace objc
