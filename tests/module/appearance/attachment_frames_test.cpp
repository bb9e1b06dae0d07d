// The attachment panel's custom grid and order, and the image viewer's edge, as pure rules.
#include <gtest/gtest.h>

#include "module/appearance/attachment_buttons.h"
#include "module/appearance/host_patches.h"

namespace {

using namespace zn::attachment;

// One row of the frame table holds a slot, the grid's count and spacing, the panel width, and the
// origin frameFor must return for them.
struct FrameCase {
    long slot;
    Grid grid;
    double width;
    CGRect expected;
};

TEST(AttachmentFrames, SlotsFillTwoCentredRowsAPageThenThePageToTheRight) {
    // The offsets follow from 65-point buttons with an 8-point gap plus the spacing. Five across
    // take 5 × 65 + 4 × 8 = 357, so slot 0 starts at (375 − 357) / 2 = 9 and each column adds 73.
    // Ten slots fill a page of two 96-point rows, so slot 10 opens the next page one width over,
    // at 9 + 375 = 384. With three columns and spacing 2.5 the gap is 10.5: the start is (320 −
    // 216) / 2 = 52, and slot 4 lands in row 1, column 1, at 52 + 75.5.
    const FrameCase cases[] = {
        {0, {5, 0}, 375, {{9, 0}, {65, 96}}},
        {1, {5, 0}, 375, {{82, 0}, {65, 96}}},
        {5, {5, 0}, 375, {{9, 96}, {65, 96}}},
        {10, {5, 0}, 375, {{384, 0}, {65, 96}}},
        {0, {3, 2.5}, 320, {{(320 - (195 + 21)) / 2.0, 0}, {65, 96}}},
        {4, {3, 2.5}, 320, {{52 + 75.5, 96}, {65, 96}}},
        // A stored count below 1 would divide by zero: it reads as 5, as the columns dialog does.
        {1, {0, 0}, 375, {{82, 0}, {65, 96}}},
        {6, {-3, 0}, 375, {{82, 96}, {65, 96}}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.slot);
        // The leading false marks the placement as visible. Only visible placements get a grid
        // frame.
        CGRect frame = frameFor({false, c.slot}, c.grid, c.width);
        EXPECT_DOUBLE_EQ(frame.origin.x, c.expected.origin.x);
        EXPECT_DOUBLE_EQ(frame.origin.y, c.expected.origin.y);
        // Every visible button is 65 by 96, whatever the grid or the width.
        EXPECT_EQ(frame.size.width, 65);
        EXPECT_EQ(frame.size.height, 96);
    }
}

TEST(AttachmentFrames, AHiddenButtonLiesFarRightWithNoSize) {
    // A hidden placement is moved a hundred panel widths to the right (375 × 100 = 37500) with an
    // empty size, whatever the grid holds.
    CGRect frame = frameFor({true, 0}, {}, 375);
    EXPECT_EQ(frame.origin.x, 37500);
    EXPECT_EQ(frame.origin.y, 0);
    EXPECT_EQ(frame.size.width, 0);
    EXPECT_EQ(frame.size.height, 0);
}

TEST(AttachmentOrder, TheOrderMovesButtonsAndHiddenOnesLeaveNoGap) {
    std::vector<long> order;
    // Identifiers 18000 to 18012 cover all 13 private-chat buttons, so every index of that kind
    // has an entry.
    for (long id = 18000; id < 18013; ++id) order.push_back(id);
    std::swap(order[0], order[3]);                                         // 18003, 18001, 18002, 18000, ...
    std::rotate(order.begin() + 1, order.begin() + 3, order.begin() + 4);  // 18003, 18000, 18001, 18002, ...
    // Only 18000 is hidden. A slot counts the visible entries before a button's position, so each
    // button placed after 18000 moves up by one.
    const Arrangement arrangement{order, {18000}};
    struct Case {
        long index;
        Placement expected;
    } cases[] = {
        {3, {false, 0}},                      // location first
        {0, {true, 0}},                       // photos hidden
        {1, {false, 1}},                      // what follows 18000 takes slot 1
        {12, {false, 11}}, {16, {false, 0}},  // the index wraps at the kind's count: 18003 again
    };
    // Tracing 12: 18012 sits at position 12 with one hidden entry before it, which gives slot 11.
    // 16 wraps to 16 − 13 = 3, which is 18003 at position 0.
    for (const Case& c : cases) {
        Placement p = place(c.index, ChatKind::privateChat, &arrangement);
        EXPECT_EQ(p.hidden, c.expected.hidden) << c.index;
        if (!p.hidden) {
            EXPECT_EQ(p.slot, c.expected.slot) << c.index;
        }
    }
}

TEST(AttachmentOrder, WithoutAnArrangementEveryButtonKeepsItsIndex) {
    for (long i : {0L, 5L, 15L}) {
        // With a null arrangement the slot is the index itself and nothing is hidden.
        Placement p = place(i, ChatKind::group, nullptr);
        EXPECT_FALSE(p.hidden);
        EXPECT_EQ(p.slot, i);
    }
}

TEST(AttachmentOrder, AnIdentifierMissingFromTheOrderKeepsItsIndexAsPosition) {
    const Arrangement arrangement{{18005, 18004}, {18004}};
    // 18002 is at no position: p = 2, and of the first two entries one is visible.
    EXPECT_EQ(place(2, ChatKind::official, &arrangement).slot, 1);
}

TEST(AttachmentButtons, EachKindHasTheHostsButtonsInOrder) {
    // These counts are the wrap points that place uses for each kind.
    EXPECT_EQ(buttonsOf(ChatKind::privateChat).size(), 13u);
    EXPECT_EQ(buttonsOf(ChatKind::group).size(), 16u);
    EXPECT_EQ(buttonsOf(ChatKind::official).size(), 6u);
    EXPECT_EQ(buttonsOf(ChatKind::group)[9].title, "群工具");
    EXPECT_EQ(buttonsOf(ChatKind::official)[5].identifier, 18005);
}

TEST(ImageEdgeClose, OnlyTheOuterFifthsClose) {
    struct Case {
        double x;
        bool closes;
    } cases[] = {{0, true},      {37.5, true}, {75, true},  {76, false},
                 {187.5, false}, {299, false}, {300, true}, {375, true}};
    // With width 375 a fifth is 75. Taps up to 75 and from 300 close, both bounds included, while
    // 76 to 299 do not.
    for (const Case& c : cases) EXPECT_EQ(zn::isEdgeTap(c.x, 375), c.closes) << c.x;
}

}  // namespace
