#pragma once
// Selectors are interned by their spelling, so two selectors are equal exactly when their pointers are.
#include <string_view>

namespace objc {

struct Selector {
    std::string_view name;
};
using SEL = const Selector*;

// Interns on first use; later calls with the same spelling give the same pointer.
SEL sel(std::string_view name);
inline std::string_view selName(SEL s) {
    return s ? s->name : std::string_view("<null selector>");
}

}  // namespace objc
