#pragma once
// Trimming with the platform's white-space-and-newline set: Unicode White_Space, which is exactly general
// categories Zs, Zl and Zp with U+0009..U+000D and U+0085. Zero-width characters (U+200B, U+FEFF) are not
// white space and stay.
#include <string_view>

namespace text {

// A view into `text`; ill-formed bytes are not white space, so they end the trimming and are kept.
std::string_view trimWhitespaceAndNewlines(std::string_view text);

}  // namespace text
