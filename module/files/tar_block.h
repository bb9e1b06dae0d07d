#pragma once
// The 512-byte header block of the old tar layout: the fields the writer fills and the reader reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tar {

inline constexpr std::size_t kBlockSize = 512;
using Block = std::array<unsigned char, kBlockSize>;

inline constexpr std::size_t kNameOffset = 0, kNameWidth = 100;
inline constexpr std::size_t kSizeOffset = 124, kSizeWidth = 12;
inline constexpr std::size_t kChecksumOffset = 148, kChecksumWidth = 8;
inline constexpr std::size_t kTypeOffset = 156;

inline constexpr char kTypeFile = '0';
inline constexpr char kTypeFolder = '5';

// What eleven octal digits and a name field with its terminator can hold.
inline constexpr std::uint64_t kMaxEntrySize = 077777777777;
inline constexpr std::size_t kMaxNameBytes = kNameWidth - 1;

// Copies at most `maxLength - 1` bytes of `text` to `offset`, never past the block, with no terminator:
// the block is zero already.
void writeString(std::string_view text, std::span<unsigned char> block, std::size_t offset,
                 std::size_t maxLength);

// The unsigned byte sum with the checksum field counted as spaces.
std::uint32_t calculateChecksum(const Block& block);

// `length` bytes from `offset` up to the first zero byte; empty when they are not valid UTF-8.
std::string parseString(const Block& block, std::size_t offset, std::size_t length);

// Fills the checksum field as the writer does: six octal digits, a space and a zero byte.
void writeChecksum(Block& block);

// A finished header as the writer writes it; the name and size are the caller's to check against the limits.
Block makeHeader(std::string_view name, std::uint64_t size, std::int64_t modificationTime, char type);

// The size field read as other writers fill it: leading blanks, then octal digits up to anything else.
std::uint64_t parseSize(const Block& block);

}  // namespace tar
