#include "module/files/tar_block.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "platform/text/utf16.h"

namespace tar {
namespace {

constexpr std::size_t kModeOffset = 100, kUidOffset = 108, kGidOffset = 116, kTimeOffset = 136;
constexpr std::size_t kShortFieldWidth = 8, kNumberFieldWidth = 12;

void writeOctal(std::uint64_t value, Block& block, std::size_t offset) {
    char digits[kNumberFieldWidth];
    std::snprintf(digits, sizeof digits, "%011llo", static_cast<unsigned long long>(value));
    writeString(digits, block, offset, kNumberFieldWidth);
}

}  // namespace

void writeString(std::string_view text, std::span<unsigned char> block, std::size_t offset,
                 std::size_t maxLength) {
    if (offset >= block.size() || maxLength == 0) return;
    std::size_t count = std::min({text.size(), maxLength - 1, block.size() - offset});
    std::copy_n(text.begin(), count, block.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::uint32_t calculateChecksum(const Block& block) {
    std::uint32_t sum = std::accumulate(block.begin(), block.end(), std::uint32_t{0});
    for (std::size_t i = kChecksumOffset; i < kChecksumOffset + kChecksumWidth; ++i) sum += ' ' - block[i];
    return sum;
}

std::string parseString(const Block& block, std::size_t offset, std::size_t length) {
    if (offset >= block.size()) return {};
    auto begin = block.begin() + static_cast<std::ptrdiff_t>(offset);
    auto end = begin + static_cast<std::ptrdiff_t>(std::min(length, block.size() - offset));
    std::string text(begin, std::find(begin, end, 0));
    return text::isValidUtf8(text) ? text : std::string();
}

Block makeHeader(std::string_view name, std::uint64_t size, std::int64_t modificationTime, char type) {
    Block block{};
    writeString(name, block, kNameOffset, kNameWidth);
    writeString("0000777", block, kModeOffset, kShortFieldWidth);
    writeString("0000000", block, kUidOffset, kShortFieldWidth);
    writeString("0000000", block, kGidOffset, kShortFieldWidth);
    writeOctal(size, block, kSizeOffset);
    // A date before 1970 or past what the field holds is pinned to the nearest end.
    writeOctal(static_cast<std::uint64_t>(std::clamp<std::int64_t>(modificationTime, 0, kMaxEntrySize)),
               block, kTimeOffset);
    block[kTypeOffset] = static_cast<unsigned char>(type);
    writeChecksum(block);
    return block;
}

void writeChecksum(Block& block) {
    char checksum[kChecksumWidth];
    std::snprintf(checksum, sizeof checksum, "%06o ", static_cast<unsigned>(calculateChecksum(block)));
    std::fill_n(block.begin() + kChecksumOffset, kChecksumWidth, 0);
    writeString(checksum, block, kChecksumOffset, kChecksumWidth);
}

std::uint64_t parseSize(const Block& block) {
    auto at = block.begin() + kSizeOffset;
    auto end = std::find(at, at + kSizeWidth, 0);
    while (at != end && (*at == ' ' || (*at >= '\t' && *at <= '\r'))) ++at;
    std::uint64_t size = 0;
    for (; at != end && *at >= '0' && *at <= '7'; ++at) size = size * 8 + static_cast<unsigned>(*at - '0');
    return size;
}

}  // namespace tar
