#include "platform/text/occurrences.h"

#include <gtest/gtest.h>

#include "tests/platform/text/named_cases.h"

namespace text {
namespace {

using test_support::CaseName;
using test_support::PrintTo;

constexpr auto kInsensitive = CaseSensitivity::insensitive;

struct FindCase {
    const char* name;
    std::string_view text;
    std::string_view target;
    SearchOptions options;
    std::optional<Utf16Range> expected;
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, GivesUtf16Range) {
    EXPECT_EQ(find(GetParam().text, GetParam().target, GetParam().options), GetParam().expected);
}

// "Hello, 世界! 😀 hello": 世 at unit 7, 界 at 8, 😀 at 11-12, the second "hello" at 14.
constexpr std::string_view kGreeting = "Hello, 世界! 😀 hello";

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    ::testing::Values(
        FindCase{"First", kGreeting, "hello", {}, Utf16Range{14, 5}},
        FindCase{"CaseInsensitive", kGreeting, "hello", {kInsensitive}, Utf16Range{0, 5}},
        FindCase{"CaseInsensitiveBackwards", kGreeting, "HELLO", {kInsensitive, true}, Utf16Range{14, 5}},
        FindCase{"AnchoredAtStart", kGreeting, "Hello", {.anchored = true}, Utf16Range{0, 5}},
        FindCase{"AnchoredMisses", kGreeting, "hello", {.anchored = true}, std::nullopt},
        FindCase{
            "AnchoredAtEnd", kGreeting, "hello", {.backwards = true, .anchored = true}, Utf16Range{14, 5}},
        FindCase{"Cjk", kGreeting, "世界", {}, Utf16Range{7, 2}},
        FindCase{"Emoji", kGreeting, "😀 h", {}, Utf16Range{11, 4}},
        FindCase{"EmptyTarget", kGreeting, "", {}, std::nullopt},
        FindCase{"Absent", kGreeting, "xyz", {}, std::nullopt},
        FindCase{"OverlappingBackwards", "aaa", "aa", {.backwards = true}, Utf16Range{1, 2}},
        FindCase{"ExpandingFold", "STRASSE", "straße", {kInsensitive}, Utf16Range{0, 7}},
        FindCase{"FoldedCharacterWhole", "straße", "SS", {kInsensitive}, Utf16Range{4, 1}},
        // The last 's' of the folded text is half of ß, which is no match.
        FindCase{"FoldedCharacterNeverHalved", "straße", "S", {kInsensitive, true}, Utf16Range{0, 1}},
        FindCase{"AfterIllFormedByte",
                 "a\xFF"
                 "b",
                 "b",
                 {},
                 Utf16Range{2, 1}},
        FindCase{"ReplacementFindsIllFormed",
                 "a\xFF"
                 "b",
                 "\uFFFD",
                 {},
                 Utf16Range{1, 1}}),
    CaseName());

TEST(OccurrencesTest, PrefixAndSuffix) {
    EXPECT_TRUE(hasPrefix("Hello", "He"));
    EXPECT_FALSE(hasPrefix("Hello", "he"));
    EXPECT_TRUE(hasPrefix("Hello", "he", kInsensitive));
    EXPECT_FALSE(hasPrefix("Hello", "Hello!"));
    EXPECT_TRUE(hasSuffix("photo.JPG", ".jpg", kInsensitive));
    EXPECT_FALSE(hasSuffix("photo.JPG", ".jpg"));
    EXPECT_FALSE(hasSuffix("photo.jpg", "photo"));
}

TEST(OccurrencesTest, EmptyTargetOccursNowhere) {
    EXPECT_FALSE(hasPrefix("Hello", ""));
    EXPECT_FALSE(hasSuffix("Hello", ""));
    EXPECT_FALSE(contains("Hello", ""));
    EXPECT_FALSE(contains("", ""));
}

TEST(OccurrencesTest, Contains) {
    EXPECT_TRUE(contains(kGreeting, "世界"));
    EXPECT_FALSE(contains(kGreeting, "WORLD"));
    EXPECT_TRUE(contains("Ärger", "äR", kInsensitive));
    EXPECT_FALSE(contains("Ärger", "äR"));
}

struct SplitCase {
    std::string_view text;
    std::string_view separator;
    std::vector<std::string> pieces;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" by \"" << c.separator << '"';
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, KeepsEmptyPieces) {
    EXPECT_EQ(split(GetParam().text, GetParam().separator), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTest,
                         ::testing::Values(SplitCase{"a,b,,c", ",", {"a", "b", "", "c"}},
                                           SplitCase{",a,", ",", {"", "a", ""}}, SplitCase{"", ",", {""}},
                                           SplitCase{"abc", "", {"abc"}},
                                           SplitCase{"a--b--c", "--", {"a", "b", "c"}},
                                           SplitCase{"存档|存档2", "|", {"存档", "存档2"}}));

TEST(SplitTest, IllFormedPiecesComeBackRepaired) {
    EXPECT_EQ(split("a\xFF,b", ","), (std::vector<std::string>{"a\uFFFD", "b"}));
}

struct ReplaceCase {
    std::string_view text;
    std::string_view target;
    std::string_view replacement;
    CaseSensitivity caseSensitivity;
    std::string_view expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
    *out << '"' << c.target << "\" in \"" << c.text << "\" by \"" << c.replacement << '"';
}

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, ReplacesEveryOccurrence) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(replaceOccurrences(c.text, c.target, c.replacement, c.caseSensitivity), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTest,
    ::testing::Values(ReplaceCase{"a.b.c", ".", "/", CaseSensitivity::sensitive, "a/b/c"},
                      ReplaceCase{"aaa", "aa", "b", CaseSensitivity::sensitive, "ba"},
                      ReplaceCase{"abc", "", "x", CaseSensitivity::sensitive, "abc"},
                      ReplaceCase{"abc", "b", "", CaseSensitivity::sensitive, "ac"},
                      ReplaceCase{"Hello hello", "HELLO", "bye", kInsensitive, "bye bye"},
                      ReplaceCase{"Hello hello", "HELLO", "bye", CaseSensitivity::sensitive, "Hello hello"},
                      ReplaceCase{"straße", "SS", "ss", kInsensitive, "strasse"},
                      ReplaceCase{"存档2😀", "😀", "!", CaseSensitivity::sensitive, "存档2!"}));

}  // namespace
}  // namespace text
