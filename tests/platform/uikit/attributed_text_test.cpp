#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/label.h"
#include "platform/uikit/paragraph_style.h"
#include "platform/uikit/text_metrics.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;

namespace {

objc::Ref<UIFont> fontOfSize(double size) {
    return UIFont::make(uikit::systemFontFace(UIFontWeightRegular), size);
}

// "text@location+length" for each run, with the point size of its font when it has one.
std::vector<std::string> runsOf(const NSAttributedString* text) {
    std::vector<std::string> out;
    for (const auto& run : text->runs()) {
        auto font = objc::cast<UIFont>(run.attributes->objectForKey(NSFontAttributeName));
        out.push_back(std::to_string(run.range.location) + "+" + std::to_string(run.range.length) +
                      (font ? " " + std::to_string(static_cast<int>(font->pointSize())) : ""));
    }
    return out;
}

objc::Ref<NSDictionary> sized(double size) {
    return NSDictionary::make({{NSString::make(NSFontAttributeName), fontOfSize(size)}});
}

TEST(AttributedStrings, EditsSplitAndJoinRuns) {
    auto text = NSMutableAttributedString::make("hello world", sized(10));
    text->addAttribute(NSFontAttributeName, fontOfSize(20), {6, 5});
    EXPECT_THAT(runsOf(text), ElementsAre("0+6 10", "6+5 20"));
    text->addAttribute(NSForegroundColorAttributeName, UIColor::white(0), {3, 5});
    EXPECT_THAT(runsOf(text), ElementsAre("0+3 10", "3+3 10", "6+2 20", "8+3 20"));
    text->removeAttribute(NSForegroundColorAttributeName, {0, 11});
    EXPECT_THAT(runsOf(text), ElementsAre("0+6 10", "6+5 20")) << "equal neighbours join again";
    text->setAttributes(nullptr, {0, 11});
    EXPECT_THAT(runsOf(text), ElementsAre("0+11"));
}

TEST(AttributedStrings, ReplacedTextTakesTheAttributesOfWhatItReplaces) {
    auto text = NSMutableAttributedString::make("ab", sized(10));
    text->append(NSAttributedString::make("cd", sized(20)));
    text->replaceCharacters({2, 1}, "XYZ");
    text->replaceCharacters({2, 0}, "<");
    text->replaceCharacters({0, 0}, "^");
    EXPECT_EQ(text->string(), "^ab<XYZd");
    EXPECT_THAT(runsOf(text), ElementsAre("0+4 10", "4+4 20"));
    NSRange effective;
    EXPECT_EQ(
        objc::cast<UIFont>(text->attributesAt(5, &effective)->objectForKey(NSFontAttributeName))->pointSize(),
        20);
    EXPECT_EQ(effective, (NSRange{4, 4}));
}

TEST(AttributedStrings, UnitsAreCountedInUtf16) {
    auto text = NSMutableAttributedString::make("a😀b");
    ASSERT_EQ(text->length(), 4U);
    text->addAttribute(NSFontAttributeName, fontOfSize(30), {1, 2});
    EXPECT_THAT(runsOf(text), ElementsAre("0+1", "1+2 30", "3+1"));
}

TEST(AttributedStrings, ARangePastTheEndRaisesAndChangesNothing) {
    auto look = sized(10);
    auto text = NSMutableAttributedString::make("abc", look);
    auto before = NSAttributedString::make("abc", look);
    EXPECT_THROW(text->addAttribute(NSFontAttributeName, fontOfSize(5), {2, 2}), objc::Exception);
    EXPECT_THROW(text->replaceCharacters({4, 0}, "x"), objc::Exception);
    EXPECT_THROW(text->attributesAt(3), objc::Exception);
    EXPECT_TRUE(text->isEqualToAttributedString(before));
    EXPECT_FALSE(text->isEqualToAttributedString(NSAttributedString::make("abd", look)));
    EXPECT_FALSE(text->isEqualToAttributedString(NSAttributedString::make("abc")));
}

TEST(AttributedLabels, TakeTheFirstUnitsLookAndMeasureEachRunInItsFont) {
    auto style = NSMutableParagraphStyle::make();
    style->setAlignment(NSTextAlignment::center);
    style->setLineSpacing(4);
    auto text = NSMutableAttributedString::make(
        "aaaa", NSDictionary::make({{NSString::make(NSFontAttributeName), fontOfSize(10)},
                                    {NSString::make(NSParagraphStyleAttributeName), style},
                                    {NSString::make(NSForegroundColorAttributeName), UIColor::white(0)}}));
    text->append(NSAttributedString::make("bbbb", sized(20)));
    auto label = UILabel::make();
    label->setNumberOfLines(0);
    label->setAttributedText(text);
    EXPECT_EQ(label->text(), "aaaabbbb");
    EXPECT_EQ(label->font()->pointSize(), 10);
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::center);
    EXPECT_EQ(label->textColor()->rgba(), UIColor::white(0)->rgba());
    // One line: 4 × 5 + 4 × 10 wide, as tall as the larger font.
    EXPECT_EQ(label->sizeThatFits({1000, 1000}), (CGSize{60, 24}));
    // Wrapped after "aaaab" (50 points): two lines of 24, 4 points apart.
    EXPECT_EQ(label->sizeThatFits({50, 1000}), (CGSize{50, 52}));

    label->setText("plain");
    EXPECT_EQ(label->attributedText()->string(), "plain");
    EXPECT_THAT(runsOf(label->attributedText()), ElementsAre("0+5 10"))
        << "plain text reads back in the label's font";
}

objc::Slot<void(objc::id)> previousSetAttributedText;
void noteAttributedText(objc::Object* self, objc::SEL cmd, objc::Object* text) {
    journal().push_back(objc::cast<NSAttributedString>(text)->string());
    previousSetAttributedText(self, cmd, text);
}

TEST(AttributedLabels, AHookOnSetAttributedTextSeesTheChange) {
    ASSERT_TRUE(
        objc::hookMessage("UILabel", "setAttributedText:", noteAttributedText, previousSetAttributedText));
    journal().clear();
    auto label = UILabel::make();
    label->setAttributedText(NSAttributedString::make("hooked"));
    EXPECT_THAT(journal(), ElementsAre("hooked"));
    EXPECT_EQ(label->text(), "hooked");
}

TEST(TextMetrics, MixedRunsWrapAcrossFontsAndHonourLineLimits) {
    auto small = fontOfSize(10), large = fontOfSize(20);
    std::u16string a = u"aa\n", b = u"bb";
    EXPECT_EQ(uikit::measureRuns({{a, *small}, {b, *large}}), (CGSize{20, 36}));
    EXPECT_EQ(uikit::measureRuns({{a, *small}, {b, *large}}, 0, 1), (CGSize{20, 12}));
    EXPECT_EQ(uikit::measureRuns({{a, *small}, {b, *large}}, 0, 0, 3), (CGSize{20, 39}));
    EXPECT_EQ(uikit::measureRuns({}), (CGSize{}));
}

}  // namespace

namespace {

TEST(AttributedStrings, MutableCopiesAreIndependent) {
    auto text = NSAttributedString::make("hello", sized(10));
    auto copy = text->mutableCopy();
    ASSERT_TRUE(objc::cast<NSMutableAttributedString>(copy.get()));
    copy->addAttribute(NSFontAttributeName, fontOfSize(30), {0, 2});
    EXPECT_THAT(runsOf(text), ElementsAre("0+5 10"));
    EXPECT_THAT(runsOf(copy), ElementsAre("0+2 30", "2+3 10"));
}

TEST(AttributedStrings, EnumeratesOneAttributeByStretch) {
    auto text = NSMutableAttributedString::make("abcdefgh");
    auto twelve = fontOfSize(12);
    text->addAttribute(NSFontAttributeName, twelve, {0, 4});
    text->addAttribute(NSForegroundColorAttributeName, UIColor::white(0), {2, 4});  // splits the font's run
    text->addAttribute(NSFontAttributeName, fontOfSize(17), {6, 2});
    std::vector<std::string> seen;
    text->enumerateAttribute(NSFontAttributeName, {1, 7}, [&](objc::Object* value, NSRange range, bool*) {
        auto font = objc::cast<UIFont>(value);
        seen.push_back(std::to_string(range.location) + "+" + std::to_string(range.length) +
                       (font ? " " + std::to_string(static_cast<int>(font->pointSize())) : " none"));
    });
    EXPECT_THAT(seen, ElementsAre("1+3 12", "4+2 none", "6+2 17"));

    std::size_t calls = 0;
    text->enumerateAttribute(NSFontAttributeName, {0, 8}, [&](objc::Object*, NSRange, bool* stop) {
        ++calls;
        *stop = true;
    });
    EXPECT_EQ(calls, 1u);
}

}  // namespace
