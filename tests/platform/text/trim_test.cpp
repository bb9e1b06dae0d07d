#include "platform/text/trim.h"

#include <gtest/gtest.h>

#include "tests/platform/text/named_cases.h"

namespace text {
namespace {

using test_support::CaseName;
using test_support::PrintTo;

struct TrimCase {
    const char* name;
    std::string_view text;
    std::string_view trimmed;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, TrimsWhitespaceAndNewlinesAtBothEnds) {
    EXPECT_EQ(trimWhitespaceAndNewlines(GetParam().text), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TrimTest,
    ::testing::Values(TrimCase{"Empty", "", ""}, TrimCase{"OnlySpace", " \t\n\r\v\f", ""},
                      TrimCase{"AsciiMix", " \t\n hello \r\n", "hello"},
                      TrimCase{"IdeographicSpace", "\u3000存档\u3000", "存档"},
                      TrimCase{"NoBreakAndSeparators", "\u00A0\u2028x y\u2029\u0085", "x y"},
                      TrimCase{"OghamAndMathSpaces", "\u1680\u2003z\u205F\u202F", "z"},
                      TrimCase{"InteriorKept", "a \n b", "a \n b"},
                      TrimCase{"ZeroWidthIsNotSpace", "\u200Bx\u200B", "\u200Bx\u200B"},
                      TrimCase{"ByteOrderMarkIsNotSpace", "\uFEFFx ", "\uFEFFx"},
                      TrimCase{"IllFormedKept", " \xFF ", "\xFF"},
                      TrimCase{"TruncatedSequenceKept", " \xE3\x81", "\xE3\x81"},
                      TrimCase{"EmojiKept", "\n😀\n", "😀"}),
    CaseName());

}  // namespace
}  // namespace text
