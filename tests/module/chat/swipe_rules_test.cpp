// The swipe arithmetic: the begin gates, the active area, the release decision and the action keys.
#include <gtest/gtest.h>

#include <optional>

#include "module/chat/swipe_rules.h"
#include "module/core/config/config_keys.h"

namespace {

using namespace zn::swipe;

// The four settings of the two direction switches. The cases below show that the first member
// turns on left swipes and the second turns on right swipes.
constexpr Switches kBoth{true, true}, kLeftOnly{true, false}, kRightOnly{false, true}, kNone{false, false};

// 56.25 is 0.15 of 375. At that share, 200 and 1000 would fall outside 40 to 80, so they are held
// to the bounds. A width of 0 gives 60 rather than 0.
TEST(SwipeThreshold, ScalesWithTheCellBetweenItsBounds) {
    EXPECT_DOUBLE_EQ(threshold(375), 56.25);
    EXPECT_DOUBLE_EQ(threshold(200), 40) << "never below 40";
    EXPECT_DOUBLE_EQ(threshold(1000), 80) << "never above 80";
    EXPECT_DOUBLE_EQ(threshold(0), 60) << "an unknown width";
}

struct DecisionCase {
    const char* name;
    CGPoint translation;
    double velocityX;
    Switches switches;
    std::optional<Direction> expected;
};

// Every case uses a 375-point cell, so the threshold is 56.25. A 57-point drag passes at any
// speed. A 40-point drag passes only with a flick in the same direction: -700 passes and -600 does
// not. Drift is vertical over horizontal movement, and 0.8 is allowed. Speed back against the
// swipe may reach 180.
TEST(SwipeDecision, FollowsDistanceFlickDriftAndSwitches) {
    const DecisionCase cases[] = {
        {"a flick counts at 0.55 of the threshold", {-40, 0}, -700, kBoth, Direction::left},
        {"the same drag without the flick does not", {-40, 0}, -600, kBoth, std::nullopt},
        {"a flick the other way does not help", {-40, 0}, 700, kBoth, std::nullopt},
        {"far enough at any slow speed", {-57, 0}, -10, kBoth, Direction::left},
        {"drifting 81 down over 100 is refused", {-100, 81}, -300, kBoth, std::nullopt},
        {"drifting 80 down over 100 passes", {-100, 80}, -300, kBoth, Direction::left},
        {"a left swipe moving back right fast is refused", {-100, 0}, 181, kBoth, std::nullopt},
        {"a left swipe easing back slowly counts", {-100, 0}, 180, kBoth, Direction::left},
        {"a right swipe", {100, 0}, 300, kBoth, Direction::right},
        {"a right swipe moving back left fast is refused", {100, 0}, -181, kBoth, std::nullopt},
        {"right swipes off", {100, 0}, 300, kLeftOnly, std::nullopt},
        {"left swipes off", {-100, 0}, -300, kRightOnly, std::nullopt},
        {"both off", {-100, 0}, -300, kNone, std::nullopt},
        {"no horizontal movement", {0, 0}, 0, kBoth, std::nullopt},
    };
    // decide takes the end translation, the horizontal release speed, the cell width and the
    // switches. It returns a direction, or nothing.
    for (const auto& c : cases)
        EXPECT_EQ(decide(c.translation, c.velocityX, 375, c.switches), c.expected) << c.name;
}

// In expected, false refuses the gesture outright, and true lets it begin without consulting
// inActiveArea.
struct GateCase {
    const char* name;
    CGPoint velocity;
    Switches switches;
    std::optional<bool> expected;  // nothing: the area decides
};

// A start steeper than 1.2 (121 over 100) is refused, and exactly 1.2 passes. With only left on, a
// rightward start at 121 is refused and one at 100 is not. Any start that is not refused then
// begins at once. With right on, the area decides.
TEST(SwipeBeginGate, RefusesSteepStartsAndTheDirectionSwitchedOff) {
    const GateCase cases[] = {
        {"both switches off", {-300, 0}, kNone, false},
        {"steeper than 1.2", {-100, 121}, kBoth, false},
        {"exactly 1.2 is flat enough", {-100, 120}, kBoth, std::nullopt},
        {"only left on: a fast rightward start", {121, 0}, kLeftOnly, false},
        {"only left on: leftward begins without the area", {-121, 0}, kLeftOnly, true},
        {"only left on: a slow rightward start is not judged by direction", {100, 0}, kLeftOnly, true},
        {"only right on: a fast leftward start", {-121, 0}, kRightOnly, false},
        {"only right on: rightward asks the area", {121, 0}, kRightOnly, std::nullopt},
        {"both on: the area decides", {121, 0}, kBoth, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(beginWithoutArea(c.velocity, c.switches), c.expected) << c.name;
}

// The arguments are velocity, touch point, cell width, the right-swipe switch and the back-gesture
// switch. The edge is 0.08 of the width (30 of 375), held between 28 and 44. A touch exactly on
// the edge is still reserved.
TEST(SwipeBeginGate, LeavesRightwardStartsAtTheLeftEdgeToTheBackGesture) {
    EXPECT_TRUE(reservedForBackGesture({200, 0}, {20, 30}, 375, true, true)) << "edge 30 on a 375-point cell";
    EXPECT_TRUE(reservedForBackGesture({200, 0}, {30, 30}, 375, true, true));
    EXPECT_FALSE(reservedForBackGesture({200, 0}, {31, 30}, 375, true, true));
    EXPECT_TRUE(reservedForBackGesture({200, 0}, {44, 30}, 1000, true, true)) << "the edge is at most 44";
    EXPECT_TRUE(reservedForBackGesture({200, 0}, {28, 30}, 100, true, true)) << "and at least 28";
    EXPECT_FALSE(reservedForBackGesture({200, 0}, {20, 30}, 375, true, false)) << "back gesture off";
    EXPECT_FALSE(reservedForBackGesture({200, 0}, {20, 30}, 375, false, true)) << "right swipes off";
    EXPECT_FALSE(reservedForBackGesture({-200, 0}, {20, 30}, 375, true, true)) << "leftward";
    EXPECT_FALSE(reservedForBackGesture({200, 0}, {20, 30}, 0, true, true)) << "no width";
}

// The arguments are touch point, row width, bubble width, whether the message is the user's own,
// and whether a reply preview shows.
TEST(SwipeActiveArea, IsTheBubblesSideOfTheRow) {
    // Own message, bubble 100 wide: right of max(375 - 100 - 20, 0.22 × 375) = 255.
    EXPECT_TRUE(inActiveArea({256, 0}, 375, 100, true, false));
    // The bound is exclusive: exactly 255 is outside.
    EXPECT_FALSE(inActiveArea({255, 0}, 375, 100, true, false));
    // With a reply preview the pad is 48: right of 227.
    EXPECT_TRUE(inActiveArea({228, 0}, 375, 100, true, true));
    // A wide own bubble: never left of 0.22 of the row.
    EXPECT_FALSE(inActiveArea({82, 0}, 375, 360, true, false));
    // 0.22 × 375 = 82.5, so 82 is out and 83 is in. The bubble bound 375 − 360 − 20 is negative
    // here.
    EXPECT_TRUE(inActiveArea({83, 0}, 375, 360, true, false));
    // Their message: left of max(100 + 20, 0.62 × 375 = 232.5), or of 0.72 × 375 = 270 with a preview.
    EXPECT_TRUE(inActiveArea({232, 0}, 375, 100, false, false));
    EXPECT_FALSE(inActiveArea({233, 0}, 375, 100, false, false));
    EXPECT_TRUE(inActiveArea({269, 0}, 375, 100, false, true));
    EXPECT_FALSE(inActiveArea({270, 0}, 375, 100, false, true));
    // The larger bound wins: 300 + 20 = 320 beats 232.5, so 319 is still inside.
    EXPECT_TRUE(inActiveArea({319, 0}, 375, 300, false, false)) << "a bubble wider than the share";
}

TEST(SwipeActions, KeysAreTheCataloguesConstants) {
    EXPECT_EQ(actionKey(Direction::left, true), kZNConfigLeftSwipeMyMessageAction->utf8());
    EXPECT_EQ(actionKey(Direction::left, false), kZNConfigLeftSwipeTheirMessageAction->utf8());
    EXPECT_EQ(actionKey(Direction::right, true), kZNConfigRightSwipeMyMessageAction->utf8());
    EXPECT_EQ(actionKey(Direction::right, false), kZNConfigRightSwipeTheirMessageAction->utf8());
}

// The stored text is matched exactly and case-sensitively. Empty or "quote" gives quote. "revoke"
// gives revoke only on the user's own message. Anything else, "Revoke" included, gives none.
TEST(SwipeActions, QuoteByDefaultRevokeOnlyOwnDeleteNothing) {
    struct Case {
        const char* stored;
        bool mine;
        Action expected;
    };
    const Case cases[] = {
        {"", true, Action::quote},       {"", false, Action::quote},       {"quote", true, Action::quote},
        {"quote", false, Action::quote}, {"revoke", true, Action::revoke}, {"revoke", false, Action::none},
        {"delete", true, Action::none},  {"delete", false, Action::none},  {"Revoke", true, Action::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(actionFor(c.stored, c.mine), c.expected) << c.stored << " " << c.mine;
}

}  // namespace
