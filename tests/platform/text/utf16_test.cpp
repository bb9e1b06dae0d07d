#include "platform/text/utf16.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/platform/text/named_cases.h"

namespace text {
namespace {

using test_support::CaseName;
using test_support::PrintTo;

struct LengthCase {
    const char* name;
    std::string_view utf8;
    std::size_t utf16Length;
};

class Utf16LengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Utf16LengthTest, CountsUtf16Units) {
    EXPECT_EQ(utf16Length(GetParam().utf8), GetParam().utf16Length);
}

TEST_P(Utf16LengthTest, AgreesWithConversion) {
    EXPECT_EQ(toUtf16(GetParam().utf8).size(), GetParam().utf16Length);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16LengthTest,
                         ::testing::Values(LengthCase{"Empty", "", 0}, LengthCase{"Ascii", "hello", 5},
                                           LengthCase{"LongAsciiAroundCjk", "abcdefghij存klmnopqrst", 21},
                                           LengthCase{"Cjk", "存档", 2}, LengthCase{"Emoji", "😀", 2},
                                           LengthCase{"Mixed", "a😀存b", 5},
                                           LengthCase{"JoinedEmoji", "👨‍👩‍👧", 8},
                                           LengthCase{"StrayByte", "\xFF", 1},
                                           LengthCase{"TruncatedSequence", "a\xE3\x81", 2},
                                           LengthCase{"TruncatedEmojiBeforeAscii", "\xF0\x9F\x98z", 2},
                                           LengthCase{"OverlongSlash", "\xC0\xAF", 2},
                                           LengthCase{"EncodedSurrogate", "\xED\xA0\x80", 3}),
                         CaseName());

// "a😀存b": 'a' at byte 0, 😀 (U+1F600) at bytes 1-4 and units 1-2, 存 (U+5B58) at bytes 5-7, 'b' at byte 8.
constexpr std::string_view kMixed = "a😀存b";

TEST(Utf16Test, UnitAtIndexSeesBothHalvesOfAPair) {
    EXPECT_EQ(utf16UnitAt(kMixed, 0), u'a');
    EXPECT_EQ(utf16UnitAt(kMixed, 1), char16_t{0xD83D});
    EXPECT_EQ(utf16UnitAt(kMixed, 2), char16_t{0xDE00});
    EXPECT_EQ(utf16UnitAt(kMixed, 3), char16_t{0x5B58});
    EXPECT_EQ(utf16UnitAt(kMixed, 4), u'b');
    EXPECT_EQ(utf16UnitAt(kMixed, 5), std::nullopt);
    EXPECT_EQ(utf16UnitAt("a\xFF", 1), char16_t{0xFFFD});
}

struct SubstringCase {
    Utf16Range range;
    std::string_view expected;
};

void PrintTo(const SubstringCase& c, std::ostream* out) {
    *out << '{' << c.range.location << ", " << c.range.length << "} -> \"" << c.expected << '"';
}

class Utf16SubstringTest : public ::testing::TestWithParam<SubstringCase> {};

TEST_P(Utf16SubstringTest, CutsByUtf16Range) {
    EXPECT_EQ(utf16Substring(kMixed, GetParam().range), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Utf16SubstringTest,
                         ::testing::Values(SubstringCase{{0, 1}, "a"}, SubstringCase{{1, 2}, "😀"},
                                           SubstringCase{{0, 5}, kMixed}, SubstringCase{{1, 1}, "\uFFFD"},
                                           SubstringCase{{2, 2}, "\uFFFD存"},
                                           SubstringCase{{0, 2}, "a\uFFFD"}, SubstringCase{{3, 10}, "存b"},
                                           SubstringCase{{1, SIZE_MAX}, "😀存b"}, SubstringCase{{9, 2}, ""},
                                           SubstringCase{{2, 0}, ""}));

TEST(Utf16Test, SubstringOfBrokenTextIsValid) {
    EXPECT_EQ(utf16Substring("a\xE3\x81z", {1, 2}), "\uFFFDz");
}

TEST(Utf16Test, IndexToOffsetLandsOnCharacterStarts) {
    const std::pair<std::size_t, std::size_t> indexToOffset[] = {{0, 0}, {1, 1}, {2, 1}, {3, 5},
                                                                 {4, 8}, {5, 9}, {99, 9}};
    for (auto [index, offset] : indexToOffset) {
        EXPECT_EQ(utf8OffsetOfUtf16Index(kMixed, index), offset) << "index " << index;
    }
}

TEST(Utf16Test, OffsetToIndexLandsOnCharacterStarts) {
    const std::pair<std::size_t, std::size_t> offsetToIndex[] = {{0, 0}, {1, 1}, {3, 1}, {5, 3},
                                                                 {6, 3}, {8, 4}, {9, 5}, {100, 5}};
    for (auto [offset, index] : offsetToIndex) {
        EXPECT_EQ(utf16IndexOfUtf8Offset(kMixed, offset), index) << "offset " << offset;
    }
}

TEST(Utf16Test, ConvertsBothWays) {
    EXPECT_EQ(toUtf16(kMixed), u"a😀存b");
    EXPECT_EQ(toUtf8(u"a😀存b"), kMixed);
    EXPECT_EQ(toUtf16("a\xFF"
                      "b"),
              u"a\uFFFDb");
}

TEST(Utf16Test, LoneSurrogatesBecomeReplacementCharacters) {
    const char16_t loneLead[] = {u'a', 0xD83D, u'b'};
    const char16_t reversedPair[] = {0xDE00, 0xD83D};
    EXPECT_EQ(toUtf8({loneLead, 3}), "a\uFFFDb");
    EXPECT_EQ(toUtf8({reversedPair, 2}), "\uFFFD\uFFFD");
}

TEST(Utf16Test, RepairsIllFormedUtf8) {
    EXPECT_TRUE(isValidUtf8(kMixed));
    EXPECT_TRUE(isValidUtf8("\uFFFD"));
    for (std::string_view broken : {"\xFF", "a\xE3\x81", "\xED\xA0\x80", "\xC0\xAF"}) {
        EXPECT_FALSE(isValidUtf8(broken)) << broken;
    }
    EXPECT_EQ(validUtf8("a\xE3\x81z"), "a\uFFFDz");
    EXPECT_EQ(validUtf8("\xC0\xAF"), "\uFFFD\uFFFD");
    EXPECT_EQ(validUtf8(kMixed), kMixed);
}

}  // namespace
}  // namespace text
