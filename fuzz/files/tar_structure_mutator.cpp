// Mutations that keep an archive's shape. The reader decides nothing until it holds a whole 512-byte block,
// so byte-level mutations of a short input all take one path and give the fuzzer nothing to follow. These
// work on whole blocks instead: they change one header field of an entry found where the size fields say,
// change an entry's size or type, duplicate or drop an entry, or mutate the bytes at large; then the input is
// rounded to whole blocks and every header gets its right checksum back, as a real writer would leave it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "module/files/tar_block.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr std::size_t kBlock = tar::kBlockSize;

struct Field {
    std::size_t offset, width;
};
// The old layout's fields and the ones later formats added in its zero bytes.
constexpr Field kFields[] = {{0, 100},   {100, 8}, {108, 8},  {116, 8},  {124, 12}, {136, 12}, {156, 1},
                             {157, 100}, {257, 8}, {265, 32}, {297, 32}, {329, 8},  {337, 8},  {345, 155}};
// Every type flag of the tar formats, the zero byte of the oldest included.
constexpr std::string_view kTypes = std::string_view("0125346789DKLMNSVxgA\0", 21);

using Random = std::minstd_rand;

std::size_t below(Random& random, std::size_t bound) {
    return bound == 0 ? 0 : random() % bound;
}

tar::Block blockAt(const std::uint8_t* data, std::size_t at) {
    tar::Block block;
    std::memcpy(block.data(), data + at, kBlock);
    return block;
}

struct Entry {
    std::size_t header, end;  // byte offsets: the header block, and past the entry's data
};

// The entries as the reader walks them, up to the first zero block or the end of the bytes.
std::vector<Entry> entries(const std::uint8_t* data, std::size_t size) {
    std::vector<Entry> found;
    for (std::size_t at = 0; at + kBlock <= size && data[at] != 0;) {
        tar::Block header = blockAt(data, at);
        std::uint64_t dataSize = header[tar::kTypeOffset] == tar::kTypeFolder ? 0 : tar::parseSize(header);
        std::uint64_t dataBlocks = dataSize / kBlock + (dataSize % kBlock != 0);
        std::size_t end = dataBlocks > (size - at) / kBlock - 1 ? size : at + kBlock * (1 + dataBlocks);
        found.push_back({at, end});
        at = end;
    }
    return found;
}

void mutateField(std::uint8_t* header, Random& random) {
    const Field& field = kFields[below(random, std::size(kFields))];
    std::uint8_t* bytes = header + field.offset;
    std::size_t used = std::find(bytes, bytes + field.width, 0) - bytes;
    used = LLVMFuzzerMutate(bytes, used, field.width);
    std::fill(bytes + used, bytes + field.width, 0);
}

void setSize(std::uint8_t* header, std::size_t size, Random& random) {
    std::uint64_t value = random() % 2 ? below(random, 2 * kBlock + 1) : below(random, size + 1);
    char digits[tar::kSizeWidth];
    std::snprintf(digits, sizeof digits, "%011llo", static_cast<unsigned long long>(value));
    std::memcpy(header + tar::kSizeOffset, digits, tar::kSizeWidth);
}

// Copies the entry at `from` to sit before the entry at `to`; false when it does not fit.
bool duplicateEntry(std::uint8_t* data, std::size_t& size, std::size_t maxSize, const Entry& from,
                    std::size_t to) {
    std::size_t length = from.end - from.header;
    if (size + length > maxSize) return false;
    std::vector<std::uint8_t> copy(data + from.header, data + from.end);
    std::memmove(data + to + length, data + to, size - to);
    std::memcpy(data + to, copy.data(), length);
    size += length;
    return true;
}

void dropEntry(std::uint8_t* data, std::size_t& size, const Entry& entry) {
    std::memmove(data + entry.header, data + entry.end, size - entry.end);
    size -= entry.end - entry.header;
}

// Whole blocks only, at least one, a first entry, and a right checksum on every header.
std::size_t reseal(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
    std::size_t rounded = std::max(kBlock, (size + kBlock - 1) / kBlock * kBlock);
    if (rounded > maxSize) rounded = maxSize / kBlock * kBlock;
    std::fill(data + std::min(size, rounded), data + rounded, 0);
    if (data[0] == 0) data[0] = 'a';  // a zero there would end the archive before it begins
    for (const Entry& entry : entries(data, rounded)) {
        tar::Block header = blockAt(data, entry.header);
        tar::writeChecksum(header);
        std::memcpy(data + entry.header, header.data(), kBlock);
    }
    return rounded;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    if (maxSize < kBlock) return LLVMFuzzerMutate(data, size, maxSize);
    Random random(seed);
    std::vector<Entry> found = entries(data, size);
    std::size_t choice = found.empty() ? 0 : below(random, 8);
    if (choice == 0 || choice == 7) {
        size = LLVMFuzzerMutate(data, size, maxSize);
    } else {
        const Entry& entry = found[below(random, found.size())];
        std::uint8_t* header = data + entry.header;
        switch (choice) {
            case 1:
            case 2:
            case 3:
                mutateField(header, random);
                break;
            case 4:
                setSize(header, size, random);
                break;
            case 5:
                header[tar::kTypeOffset] = static_cast<std::uint8_t>(kTypes[below(random, kTypes.size())]);
                break;
            default:
                if (random() % 2 || found.size() == 1)
                    duplicateEntry(data, size, maxSize, entry, found[below(random, found.size())].header);
                else
                    dropEntry(data, size, entry);
        }
    }
    return reseal(data, size, maxSize);
}
