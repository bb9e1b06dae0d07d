#include "platform/text/utf16.h"

#include <algorithm>
#include <cstdint>

#include "platform/text/code_points.h"

namespace text {
namespace {

using detail::asciiRunLength;
using detail::leadSurrogate;
using detail::nextCodePoint;
using detail::trailSurrogate;
using detail::utf16Width;

// A character boundary, measured both ways.
struct Boundary {
    std::size_t offset = 0;
    std::size_t index = 0;
};

// Walks from `from` to the last character boundary at or before UTF-16 index `index`, stopping at the end.
Boundary boundaryAtOrBefore(std::string_view utf8, std::size_t index, Boundary from = {}) {
    Boundary at = from;
    while (at.offset < utf8.size() && at.index < index) {
        const std::size_t ascii = asciiRunLength(utf8, at.offset, index - at.index);
        at.offset += ascii;
        at.index += ascii;
        if (at.offset == utf8.size() || at.index == index) break;
        std::size_t next = at.offset;
        const std::size_t width = utf16Width(nextCodePoint(utf8, next));
        if (at.index + width > index) break;
        at.offset = next;
        at.index += width;
    }
    return at;
}

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const std::size_t ascii = asciiRunLength(utf8, offset);
        offset += ascii;
        length += ascii;
        if (offset < utf8.size()) length += utf16Width(nextCodePoint(utf8, offset));
    }
    return length;
}

std::optional<char16_t> utf16UnitAt(std::string_view utf8, std::size_t index) {
    const Boundary at = boundaryAtOrBefore(utf8, index);
    if (at.offset == utf8.size()) return std::nullopt;
    std::size_t offset = at.offset;
    const char32_t c = nextCodePoint(utf8, offset);
    if (utf16Width(c) == 1) return static_cast<char16_t>(c);
    return at.index == index ? leadSurrogate(c) : trailSurrogate(c);
}

std::string utf16Substring(std::string_view utf8, Utf16Range range) {
    if (range.length == 0) return {};
    const std::size_t end = range.location + std::min(range.length, SIZE_MAX - range.location);
    Boundary begin = boundaryAtOrBefore(utf8, range.location);
    std::string result;
    const bool startsInsidePair = begin.index < range.location && begin.offset < utf8.size();
    if (startsInsidePair) {
        result += "\uFFFD";
        std::size_t offset = begin.offset;
        nextCodePoint(utf8, offset);
        begin = {offset, begin.index + 2};
    }
    if (begin.index >= end) return result;
    const Boundary last = boundaryAtOrBefore(utf8, end, begin);
    result += validUtf8(utf8.substr(begin.offset, last.offset - begin.offset));
    if (last.index < end && last.offset < utf8.size()) result += "\uFFFD";
    return result;
}

std::size_t utf8OffsetOfUtf16Index(std::string_view utf8, std::size_t utf16Index) {
    return boundaryAtOrBefore(utf8, utf16Index).offset;
}

std::size_t utf16IndexOfUtf8Offset(std::string_view utf8, std::size_t utf8Offset) {
    std::size_t index = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const std::size_t ascii = asciiRunLength(utf8, offset, utf8Offset > offset ? utf8Offset - offset : 0);
        offset += ascii;
        index += ascii;
        if (offset >= utf8Offset || offset == utf8.size()) break;
        std::size_t next = offset;
        const std::size_t width = utf16Width(nextCodePoint(utf8, next));
        if (next > utf8Offset) break;
        offset = next;
        index += width;
    }
    return index;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string utf16;
    utf16.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, offset);
        if (utf16Width(c) == 1) {
            utf16 += static_cast<char16_t>(c);
        } else {
            utf16 += leadSurrogate(c);
            utf16 += trailSurrogate(c);
        }
    }
    return utf16;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string utf8;
    utf8.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        const bool isLead = c >= 0xD800 && c <= 0xDBFF;
        const bool pairs = isLead && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
        if (pairs) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = detail::kReplacementCharacter;
        }
        detail::appendUtf8(utf8, c);
    }
    return utf8;
}

bool isValidUtf8(std::string_view utf8) {
    for (std::size_t offset = 0; offset < utf8.size();) {
        offset += asciiRunLength(utf8, offset);
        if (offset < utf8.size() && detail::nextScalar(utf8, offset) < 0) return false;
    }
    return true;
}

std::string validUtf8(std::string_view utf8) {
    if (isValidUtf8(utf8)) return std::string(utf8);
    std::string valid;
    valid.reserve(utf8.size() + 8);
    for (std::size_t offset = 0; offset < utf8.size();)
        detail::appendUtf8(valid, nextCodePoint(utf8, offset));
    return valid;
}

}  // namespace text
