#include "platform/text/percent_encoding.h"

#include <gtest/gtest.h>

namespace text {
namespace {

struct EncodingCase {
    std::string_view text;
    std::string_view encoded;
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class UrlQueryEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(UrlQueryEncodingTest, EncodesWhatAQueryCannotHold) {
    EXPECT_EQ(percentEncode(GetParam().text), GetParam().encoded);
}

TEST_P(UrlQueryEncodingTest, DecodesBack) {
    EXPECT_EQ(percentDecode(GetParam().encoded), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, UrlQueryEncodingTest,
                         ::testing::Values(EncodingCase{"", ""}, EncodingCase{"hello world", "hello%20world"},
                                           EncodingCase{"a&b=c?d/e:f@g", "a&b=c?d/e:f@g"},
                                           EncodingCase{"-._~!$'()*+,;", "-._~!$'()*+,;"},
                                           EncodingCase{"100%", "100%25"}, EncodingCase{"#[]", "%23%5B%5D"},
                                           EncodingCase{"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
                                           EncodingCase{"存档", "%E5%AD%98%E6%A1%A3"},
                                           EncodingCase{"😀", "%F0%9F%98%80"},
                                           EncodingCase{"line\nbreak", "line%0Abreak"}));

TEST(PercentEncodingTest, IllFormedInputIsEncodedAsReplacementCharacter) {
    EXPECT_EQ(percentEncode("a\xFF"), "a%EF%BF%BD");
}

TEST(PercentEncodingTest, CallerGivenSetDecidesWhatStays) {
    constexpr AllowedCharacters kLettersOnly{"abcdefghijklmnopqrstuvwxyz"};
    EXPECT_EQ(percentEncode("ab/c d?", kLettersOnly), "ab%2Fc%20d%3F");
    EXPECT_EQ(percentEncode("é", AllowedCharacters{"abc"}), "%C3%A9");
}

TEST(PercentEncodingTest, AllowedSetMustBeAscii) {
    EXPECT_THROW(AllowedCharacters{"aé"}, std::invalid_argument);
}

TEST(PercentEncodingTest, DecodingAcceptsLowerCaseHexAndKeepsPlus) {
    EXPECT_EQ(percentDecode("%e5%ad%98"), "存");
    EXPECT_EQ(percentDecode("a+b"), "a+b");
    EXPECT_EQ(percentDecode("存档%32"), "存档2");
}

class InvalidPercentDecodingTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(InvalidPercentDecodingTest, GivesNothing) {
    EXPECT_EQ(percentDecode(GetParam()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidPercentDecodingTest,
                         ::testing::Values("%", "%4", "a%", "%G1", "abc%zz", "%%41", "%FF", "%E5%AD",
                                           "%C0%AF", "\xFF"));

}  // namespace
}  // namespace text
