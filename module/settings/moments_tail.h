#pragma once
// The moments tail text as the other-features page edits it: under the key the moments feature reads, so the
// text typed reaches the posts. A text left under the page's old key is taken over once.
#include <string>
#include <string_view>

namespace zn::settings {

inline constexpr std::string_view kLegacyTailKey = "WCTimeLineMessageTail";
inline constexpr std::string_view kDefaultTail = "来自 Zephyrnook";

// The stored tail, after taking over an old one; the default when none is stored.
std::string momentsTail();
// Stores a non-empty text; an empty one changes nothing.
void setMomentsTail(std::string_view text);

}  // namespace zn::settings
