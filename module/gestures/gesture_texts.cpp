/*
 * Matches substrings anywhere, so "Chat" admits every class whose name merely contains it; an
 * empty list matches nothing.
 */
#include "module/gestures/gesture_texts.h"

#include <algorithm>

namespace zn::gestures {

bool containsAny(std::string_view name, NameList list) {
    return std::any_of(list.begin(), list.end(),
                       [name](std::string_view entry) { return name.find(entry) != std::string_view::npos; });
}

}  // namespace zn::gestures
