#pragma once
// Internal: stepping through UTF-8 one character at a time, and the small facts about characters that the
// rest of this area shares. An ill-formed subsequence reads as one U+FFFD per
// maximal subpart (the Unicode recommended practice), so every function of this area agrees on what a
// broken string says and how long it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace text::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The scalar value at `offset`, or -1 for an ill-formed subsequence; `offset` moves past what was read.
int nextScalar(std::string_view utf8, std::size_t& offset);

inline char32_t nextCodePoint(std::string_view utf8, std::size_t& offset) {
    int scalar = nextScalar(utf8, offset);
    return scalar < 0 ? kReplacementCharacter : static_cast<char32_t>(scalar);
}

// The same, reading backwards from `end`: the scalar value that ends there, or -1 for an ill-formed
// subsequence; `end` moves to its start.
int previousScalar(std::string_view utf8, std::size_t& end);

inline std::size_t utf16Width(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}
inline char16_t leadSurrogate(char32_t c) {
    return static_cast<char16_t>(0xD7C0 + (c >> 10));
}
inline char16_t trailSurrogate(char32_t c) {
    return static_cast<char16_t>(0xDC00 | (c & 0x3FF));
}

// How many bytes from `offset` on are ASCII, looking at no more than `limit` of them.
std::size_t asciiRunLength(std::string_view utf8, std::size_t offset,
                           std::size_t limit = std::string_view::npos);

void appendUtf8(std::string& out, char32_t c);

inline bool isAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}
inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace text::detail
