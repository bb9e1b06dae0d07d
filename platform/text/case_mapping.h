#pragma once
// Full Unicode case mapping ("straße" uppercases to "STRASSE"). The empty locale is the language-neutral
// mapping the platform's plain uppercase and lowercase use; a locale such as "tr" brings its own rules.
#include <string>
#include <string_view>

namespace text {

std::string toUpper(std::string_view text, std::string_view locale = {});
std::string toLower(std::string_view text, std::string_view locale = {});

}  // namespace text
