#include "platform/text/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace text {
namespace {

struct OrderCase {
    std::string_view a;
    std::string_view b;
    int expected;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << '"' << c.a << "\" vs \"" << c.b << '"';
}

class LiteralCompareTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LiteralCompareTest, OrdersByUtf16Units) {
    EXPECT_EQ(compareLiteral(GetParam().a, GetParam().b), GetParam().expected);
    EXPECT_EQ(compareLiteral(GetParam().b, GetParam().a), -GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, LiteralCompareTest,
    ::testing::Values(OrderCase{"", "", 0}, OrderCase{"abc", "abc", 0}, OrderCase{"a", "b", -1},
                      OrderCase{"ab", "abc", -1}, OrderCase{"B", "a", -1}, OrderCase{"存档2", "存档10", 1},
                      // é (C3 A9) and ÿ (C3 BF) first differ in a continuation byte.
                      OrderCase{"xé", "xÿ", -1},
                      // U+1F600 is D83D DE00 in UTF-16, below U+FF01, though above it in UTF-8 bytes.
                      OrderCase{"😀", "\uFF01", -1}, OrderCase{"a😀", "a\uE000", -1}));

TEST(LiteralCompareTest, IllFormedInputReadsAsReplacementCharacter) {
    EXPECT_EQ(compareLiteral("\xFF", "\uFFFD"), 0);
    EXPECT_EQ(compareLiteral("a\xE3\x81", "a\uE000"), 1);
    EXPECT_EQ(compareLiteral("a\xE3\x81", "a😀"), 1);
}

class CaseInsensitiveCompareTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CaseInsensitiveCompareTest, FoldsCaseFirst) {
    EXPECT_EQ(compareCaseInsensitive(GetParam().a, GetParam().b), GetParam().expected);
    EXPECT_EQ(compareCaseInsensitive(GetParam().b, GetParam().a), -GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CaseInsensitiveCompareTest,
                         ::testing::Values(OrderCase{"HELLO", "hello", 0}, OrderCase{"apple", "BANANA", -1},
                                           OrderCase{"Zebra", "apple", 1}, OrderCase{"abc", "ABCD", -1},
                                           OrderCase{"Straße", "STRASSE", 0}, OrderCase{"ÄRGER", "ärger", 0},
                                           OrderCase{"ΣΊΣΥΦΟΣ", "σίσυφος", 0}, OrderCase{"xÄb", "XäC", -1},
                                           OrderCase{"存档", "存档", 0}));

class LocalizedStandardCompareTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LocalizedStandardCompareTest, OrdersAsAFileBrowser) {
    EXPECT_EQ(compareLocalizedStandard(GetParam().a, GetParam().b), GetParam().expected);
    EXPECT_EQ(compareLocalizedStandard(GetParam().b, GetParam().a), -GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pairs, LocalizedStandardCompareTest,
                         ::testing::Values(OrderCase{"存档2", "存档10", -1}, OrderCase{"a2", "a10", -1},
                                           OrderCase{"a2b", "a2a", 1},
                                           OrderCase{"file 9.txt", "file 10.txt", -1},
                                           OrderCase{"apple", "Banana", -1}, OrderCase{"ＡＢＣ", "abd", -1},
                                           OrderCase{"Ｘ2", "x10", -1}, OrderCase{"same", "same", 0}));

TEST(LocalizedStandardCompareTest, CaseAndWidthOnlyBreakTies) {
    // Equal but for case or width, strings still get a fixed order, so a sort gives the same list each time.
    for (auto [a, b] :
         {std::pair<std::string_view, std::string_view>{"a", "A"}, {"ａ", "a"}, {"Save", "save"}}) {
        const int order = compareLocalizedStandard(a, b);
        EXPECT_NE(order, 0) << a << " vs " << b;
        EXPECT_EQ(compareLocalizedStandard(b, a), -order) << a << " vs " << b;
    }
}

TEST(LocalizedStandardCompareTest, SortsSaveSlotsByNumber) {
    std::vector<std::string> slots{"存档10", "存档2", "存档1", "存档3", "存档21"};
    std::sort(slots.begin(), slots.end(), [](const std::string& a, const std::string& b) {
        return compareLocalizedStandard(a, b, "zh_CN") < 0;
    });
    EXPECT_EQ(slots, (std::vector<std::string>{"存档1", "存档2", "存档3", "存档10", "存档21"}));
}

}  // namespace
}  // namespace text
