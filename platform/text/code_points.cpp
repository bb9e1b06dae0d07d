#include "platform/text/code_points.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace text::detail {

int nextScalar(std::string_view utf8, std::size_t& offset) {
    UChar32 scalar;
    U8_NEXT(utf8.data(), offset, utf8.size(), scalar);
    return scalar;
}

int previousScalar(std::string_view utf8, std::size_t& end) {
    // A character is at most four bytes, and ICU reads no further back than that; the window keeps its
    // 32-bit offsets valid in text of any length.
    const std::size_t windowStart = end - std::min<std::size_t>(end, U8_MAX_LENGTH);
    int32_t offsetInWindow = static_cast<int32_t>(end - windowStart);
    const auto* window = reinterpret_cast<const uint8_t*>(utf8.data() + windowStart);
    UChar32 scalar = window[--offsetInWindow];
    if (!U8_IS_SINGLE(scalar)) scalar = utf8_prevCharSafeBody(window, 0, &offsetInWindow, scalar, -1);
    end = windowStart + static_cast<std::size_t>(offsetInWindow);
    return scalar;
}

std::size_t asciiRunLength(std::string_view utf8, std::size_t offset, std::size_t limit) {
    const std::size_t stop = offset + std::min(limit, utf8.size() - offset);
    std::size_t at = offset;
    // Eight bytes at a time: most text the platform handles is ASCII.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    for (std::uint64_t word; at + sizeof word <= stop; at += sizeof word) {
        std::memcpy(&word, utf8.data() + at, sizeof word);
        if (word & kHighBits) break;
    }
    while (at < stop && static_cast<unsigned char>(utf8[at]) < 0x80) ++at;
    return at - offset;
}

void appendUtf8(std::string& out, char32_t c) {
    char bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    out.append(bytes, length);
}

}  // namespace text::detail
