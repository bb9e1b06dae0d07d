#pragma once
// The platform's strings count length and ranges in UTF-16 code units. These functions give that view of
// UTF-8 text without converting it. Ill-formed UTF-8 reads as U+FFFD, one per maximal ill-formed subpart,
// so a broken string still has a well-defined length and never stops a caller.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

struct Utf16Range {
    std::size_t location = 0;
    std::size_t length = 0;

    friend bool operator==(const Utf16Range&, const Utf16Range&) = default;
};

std::size_t utf16Length(std::string_view utf8);

// Nothing past the end.
std::optional<char16_t> utf16UnitAt(std::string_view utf8, std::size_t index);

// The range is clamped to the text. An edge that falls inside a surrogate pair turns the cut-off half into
// U+FFFD, so the result is valid UTF-8 and still as long in UTF-16 units as the range asked for.
std::string utf16Substring(std::string_view utf8, Utf16Range range);

// Both conversions land on a character start: an index inside a surrogate pair or an offset inside a
// multi-byte sequence means the character that holds it; anything past the end means the end.
std::size_t utf8OffsetOfUtf16Index(std::string_view utf8, std::size_t utf16Index);
std::size_t utf16IndexOfUtf8Offset(std::string_view utf8, std::size_t utf8Offset);

std::u16string toUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);

bool isValidUtf8(std::string_view utf8);
// The text with each ill-formed subpart replaced by U+FFFD; valid text comes back unchanged.
std::string validUtf8(std::string_view utf8);

}  // namespace text
