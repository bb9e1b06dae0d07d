#include "platform/objc/selector.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/objc/literal_selector.h"

namespace {

using objc::sel;
using objc::SEL;

TEST(Selectors, EqualSpellingsGiveOneSelectorWhereverTheTextLies) {
    std::string copy = "layoutSubviews";
    EXPECT_EQ(sel("layoutSubviews"), sel(copy));
    EXPECT_EQ(sel(copy)->name, "layoutSubviews");
    EXPECT_NE(sel("layoutSubviews"), sel("layoutSubview"));

    SEL onOtherThread = nullptr;
    std::thread([&] { onOtherThread = sel("layoutSubviews"); }).join();
    EXPECT_EQ(onOtherThread, sel("layoutSubviews"));
}

TEST(Selectors, ABufferRewrittenInPlaceGivesTheSelectorOfItsNewText) {
    char buffer[] = "first:";
    const std::string_view text(buffer);
    EXPECT_EQ(sel(text), sel("first:"));
    buffer[0] = 'v';  // "virst:", same address and length
    EXPECT_EQ(sel(text), sel("virst:"));
    EXPECT_EQ(sel(text)->name, "virst:");
    EXPECT_EQ(sel(std::string_view(buffer, 3)), sel("vir")) << "same address, shorter text";
}

TEST(Selectors, ASelectorSpelledInTheSourceIsTheInternedOneWithoutItsTerminator) {
    EXPECT_EQ(objc::selector<"setText:">(), sel("setText:"));
    EXPECT_EQ(objc::selector<"setText:">()->name, "setText:");
    EXPECT_NE(objc::selector<"setText:">(), objc::selector<"setText">());
}

TEST(Selectors, TheEmptySpellingIsASelectorToo) {
    EXPECT_EQ(sel(std::string_view()), sel(""));
    EXPECT_EQ(sel(std::string_view())->name, "");
}

}  // namespace
