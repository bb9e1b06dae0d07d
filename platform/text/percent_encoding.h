#pragma once
// Percent-encoding as URLs need it: every character outside the allowed set becomes its UTF-8 bytes as
// %XX with upper-case hex digits.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace text {

// A set of ASCII characters left as they are. A URL is ASCII, so non-ASCII characters are always encoded.
class AllowedCharacters {
public:
    constexpr explicit AllowedCharacters(std::string_view asciiCharacters) {
        for (char c : asciiCharacters) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80) throw std::invalid_argument("allowed characters must be ASCII");
            bits_[byte / 64] |= std::uint64_t{1} << (byte % 64);
        }
    }

    constexpr bool allows(unsigned char byte) const {
        return byte < 0x80 && (bits_[byte / 64] >> (byte % 64) & 1) != 0;
    }

private:
    std::array<std::uint64_t, 2> bits_{};
};

// The platform's set for a URL query: RFC 3986 query characters, that is letters, digits and
// "-._~" (unreserved), "!$&'()*+,;=" (sub-delims), ":@" and "/?". Space, '%', '#', '[', ']', '"', '<', '>',
// '\\', '^', '`', '{', '|' and '}' are encoded.
inline constexpr AllowedCharacters kUrlQueryAllowed{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/?"};

// Ill-formed UTF-8 is encoded as U+FFFD.
std::string percentEncode(std::string_view text, const AllowedCharacters& allowed = kUrlQueryAllowed);

// Nothing for '%' without two hex digits after it, or when the decoded bytes are not valid UTF-8.
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace text
