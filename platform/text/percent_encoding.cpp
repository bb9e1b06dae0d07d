#include "platform/text/percent_encoding.h"

#include "platform/text/utf16.h"

namespace text {
namespace {

std::optional<int> hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return std::nullopt;
}

}  // namespace

std::string percentEncode(std::string_view text, const AllowedCharacters& allowed) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    const std::string valid = validUtf8(text);
    std::string encoded;
    encoded.reserve(valid.size());
    for (const char c : valid) {
        const auto byte = static_cast<unsigned char>(c);
        if (allowed.allows(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0xF];
        }
    }
    return encoded;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        if (at + 2 >= text.size()) return std::nullopt;
        const auto high = hexValue(text[at + 1]);
        const auto low = hexValue(text[at + 2]);
        if (!high || !low) return std::nullopt;
        decoded += static_cast<char>(*high << 4 | *low);
        at += 2;
    }
    if (!isValidUtf8(decoded)) return std::nullopt;
    return decoded;
}

}  // namespace text
