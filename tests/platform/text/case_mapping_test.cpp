#include "platform/text/case_mapping.h"

#include <gtest/gtest.h>

namespace text {
namespace {

struct CaseCase {
    std::string_view text;
    std::string_view locale;
    std::string_view upper;
    std::string_view lower;
};

void PrintTo(const CaseCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" in \"" << c.locale << '"';
}

class CaseMappingTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CaseMappingTest, MapsFullUnicode) {
    EXPECT_EQ(toUpper(GetParam().text, GetParam().locale), GetParam().upper);
    EXPECT_EQ(toLower(GetParam().text, GetParam().locale), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(Texts, CaseMappingTest,
                         ::testing::Values(CaseCase{"", "", "", ""},
                                           CaseCase{"Hello, World", "", "HELLO, WORLD", "hello, world"},
                                           CaseCase{"straße", "", "STRASSE", "straße"},
                                           CaseCase{"ÀÉÎ àéî", "", "ÀÉÎ ÀÉÎ", "àéî àéî"},
                                           // A final capital sigma lowers to the final form.
                                           CaseCase{"ΣΑΣ", "", "ΣΑΣ", "σας"},
                                           CaseCase{"存档", "", "存档", "存档"},
                                           CaseCase{"istanbul", "tr", "İSTANBUL", "istanbul"},
                                           CaseCase{"ISTANBUL", "tr", "ISTANBUL", "ıstanbul"},
                                           CaseCase{"ISTANBUL", "", "ISTANBUL", "istanbul"}));

TEST(CaseMappingTest, IllFormedInputMapsAsReplacementCharacter) {
    EXPECT_EQ(toUpper("a\xFF"
                      "b"),
              "A\uFFFDB");
    EXPECT_EQ(toLower("\xE3\x81Z", "tr"), "\uFFFDz");
}

}  // namespace
}  // namespace text
