#pragma once
// Orderings of text as the platform's string comparisons give them: -1, 0 or 1.
#include <string_view>

namespace text {

// By UTF-16 code units, so a supplementary character sorts before U+E000..U+FFFF, unlike in UTF-8 byte order.
int compareLiteral(std::string_view a, std::string_view b);

// Full Unicode case folding ("STRASSE" equals "straße"), then UTF-16 code unit order.
int compareCaseInsensitive(std::string_view a, std::string_view b);

// The order a file browser shows: case and width do not decide unless nothing else does, and digit runs
// compare by value ("a2" before "a10", "存档2" before "存档10"). Strings that differ never compare equal, so
// sorting is stable across runs. The empty locale is the language-neutral Unicode order.
int compareLocalizedStandard(std::string_view a, std::string_view b, std::string_view locale = {});

}  // namespace text
