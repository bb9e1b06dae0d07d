#include <gtest/gtest.h>

#include <string>

#include "module/files/tar_block.h"

namespace {

std::string field(const tar::Block& block, std::size_t offset, std::size_t width) {
    return {block.begin() + static_cast<std::ptrdiff_t>(offset),
            block.begin() + static_cast<std::ptrdiff_t>(offset + width)};
}

TEST(TarBlock, WriteStringFillsAtMostTheWidthLessOneAndNeverPassesTheBlock) {
    tar::Block block{};
    block.fill('#');
    tar::writeString("abcdef", block, 10, 4);
    EXPECT_EQ(field(block, 9, 5), "#abc#");  // no terminator: the caller's block is zero already
    tar::writeString("xyz", block, 510, 100);
    EXPECT_EQ(field(block, 508, 4), "##xy");
    tar::writeString("ignored", block, 512, 10);
    tar::writeString("ignored", block, 0, 0);
    EXPECT_EQ(block[0], '#');
}

TEST(TarBlock, ParseStringStopsAtTheFirstZeroAndRefusesBrokenText) {
    tar::Block block{};
    tar::writeString("名字.txt", block, 0, 100);
    tar::writeString("tail", block, 200, 100);
    block[204] = 'X';
    struct Case {
        std::size_t offset, length;
        std::string expected;
    } cases[] = {
        {0, 100, "名字.txt"}, {0, 3, "名"},        {0, 2, ""},  // cut inside a character: not text
        {200, 4, "tail"},     {200, 312, "tailX"}, {510, 100, ""}, {600, 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tar::parseString(block, c.offset, c.length), c.expected) << c.offset;
}

TEST(TarBlock, ChecksumCountsItsOwnFieldAsSpaces) {
    tar::Block block{};
    EXPECT_EQ(tar::calculateChecksum(block), 8u * ' ');
    block.fill(0xFF);
    EXPECT_EQ(tar::calculateChecksum(block), 504u * 255 + 8u * ' ');
}

TEST(TarBlock, HeaderHoldsTheOldLayout) {
    tar::Block header = tar::makeHeader("Documents/a.txt", 513, 1700000000, tar::kTypeFile);
    EXPECT_EQ(tar::parseString(header, 0, 100), "Documents/a.txt");
    EXPECT_EQ(field(header, 100, 8), std::string("0000777\0", 8));
    EXPECT_EQ(field(header, 108, 8), std::string("0000000\0", 8));
    EXPECT_EQ(field(header, 116, 8), std::string("0000000\0", 8));
    EXPECT_EQ(field(header, 124, 12), std::string("00000001001\0", 12));
    EXPECT_EQ(field(header, 136, 12), std::string("14524770400\0", 12));
    EXPECT_EQ(header[156], '0');
    EXPECT_EQ(field(header, 157, 355), std::string(355, '\0'));
    EXPECT_EQ(tar::parseSize(header), 513u);

    std::string checksum = field(header, 148, 8);
    EXPECT_EQ(checksum.substr(6), std::string(" \0", 2));
    EXPECT_EQ(std::stoul(checksum.substr(0, 6), nullptr, 8), tar::calculateChecksum(header));
}

TEST(TarBlock, DatesOutsideTheFieldArePinned) {
    EXPECT_EQ(field(tar::makeHeader("a", 0, -5, '5'), 136, 11), "00000000000");
    EXPECT_EQ(field(tar::makeHeader("a", 0, 1LL << 40, '5'), 136, 11), "77777777777");
}

TEST(TarBlock, SizeIsReadAsOtherWritersFillIt) {
    struct Case {
        std::string text;
        std::uint64_t size;
    } cases[] = {
        {"00000001001", 513},
        {"     1001 ", 513},
        {"\t17", 15},
        {"1238", 83},
        {"", 0},
        {"abc", 0},
        {"777777777777", 077777777777ull * 8 + 7},  // all twelve bytes, no terminator
    };
    for (const Case& c : cases) {
        tar::Block block{};
        std::copy(c.text.begin(), c.text.end(), block.begin() + tar::kSizeOffset);
        EXPECT_EQ(tar::parseSize(block), c.size) << c.text;
    }
}

}  // namespace
