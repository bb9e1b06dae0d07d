// The back gesture's and the touch trail's arithmetic.
#include <gtest/gtest.h>

#include "module/gestures/back_gesture_rules.h"
#include "module/gestures/touch_trail_rules.h"

namespace {

// Parts are found anywhere in the name and case is ignored, so lower-case "myimagepreviewpage" and
// "SomeFILEBROWSER" both match. A bare "Web" matches no part.
TEST(BackGestureRules, BlacklistMatchesPartsOfNamesIgnoringCase) {
    EXPECT_TRUE(zn::back::isBlacklistedName("MMImagePreviewController"));
    EXPECT_TRUE(zn::back::isBlacklistedName("myimagepreviewpage"));
    EXPECT_TRUE(zn::back::isBlacklistedName("WAHTMLController"));
    EXPECT_TRUE(zn::back::isBlacklistedName("SomeFILEBROWSER"));
    EXPECT_FALSE(zn::back::isBlacklistedName("BaseMsgContentViewController"));
    EXPECT_FALSE(zn::back::isBlacklistedName("Web"));
}

TEST(BackGestureRules, GeneralAndWebSpeeds) {
    // The general rule needs a horizontal speed above 120 and above 1.2 times the vertical speed.
    // 150 against 100 passes because 150 > 120. 125 × 1.2 = 150 is not exceeded, so that case
    // fails.
    EXPECT_TRUE(zn::back::generalRule({150, 100}));
    EXPECT_FALSE(zn::back::generalRule({120, 0})) << "above 120 only";
    EXPECT_FALSE(zn::back::generalRule({150, 125})) << "150 is not above 125 × 1.2";
    EXPECT_FALSE(zn::back::generalRule({-150, 0}));
    // webRule takes the start point and the velocity. The speed must be above 180 and the start x
    // must be near the edge: 30 passes and 40 fails. The speed must also be above 1.8 times the
    // vertical speed: 100 × 1.8 = 180 passes, but 112 × 1.8 = 201.6 beats 200.
    EXPECT_FALSE(zn::back::webRule({20, 0}, {150, 100})) << "150 is not above 180";
    EXPECT_TRUE(zn::back::webRule({20, 0}, {200, 100}));
    EXPECT_TRUE(zn::back::webRule({30, 0}, {200, 100}));
    EXPECT_FALSE(zn::back::webRule({40, 0}, {200, 100}));
    EXPECT_FALSE(zn::back::webRule({20, 0}, {200, 112})) << "flatter than 1.8 only";
    // The first value must exceed the second by more than one point: 101.5 counts, 101 does not.
    EXPECT_TRUE(zn::back::scrollsVertically(101.5, 100));
    EXPECT_FALSE(zn::back::scrollsVertically(101, 100));
}

TEST(TouchTrailRules, TailIntervalFollowsDensityWithinItsFloor) {
    struct Case {
        double density, interval;
    };
    // Outside the special zero case the interval is 0.21 − 0.002 × density, floored at 0.01. So 50
    // gives 0.11, 10 gives 0.19, 99 gives 0.012, and 100 or 200 give 0.01. Zero acts as 50. A
    // negative density has no ceiling, so −50 gives 0.31.
    const Case cases[] = {{0, 0.11},   {50, 0.11},  {100, 0.01}, {99, 0.012},
                          {200, 0.01}, {-50, 0.31}, {10, 0.19}};
    for (const auto& c : cases)
        EXPECT_NEAR(zn::trail::tailInterval(c.density), c.interval, 1e-12) << c.density;
}

TEST(TouchTrailRules, DisplayStateIsTheSwitchAndEitherAlwaysOrRecording) {
    using zn::trail::displayState;
    // The arguments read as the switch, the only-while-recording setting and whether the screen is
    // being recorded. With the switch on, drawing happens unless only-while-recording is set and
    // no recording is running.
    EXPECT_FALSE(displayState(false, false, true));
    EXPECT_TRUE(displayState(true, false, false));
    EXPECT_FALSE(displayState(true, true, false));
    EXPECT_TRUE(displayState(true, true, true));
}

TEST(TouchTrailRules, UnsetValuesHaveTheirStandIns) {
    // An all-zero colour counts as unset and becomes opaque red. Opaque black differs from it only
    // by its alpha of 1. A zero size becomes 20 and a zero duration becomes 0.8.
    auto red = zn::trail::markerColor({});
    EXPECT_EQ(red.red, 1);
    EXPECT_EQ(red.alpha, 1);
    auto black = zn::trail::markerColor({0, 0, 0, 1});
    EXPECT_EQ(black.red, 0) << "opaque black is a colour, not unset";
    EXPECT_EQ(zn::trail::markerSize(0), 20);
    EXPECT_EQ(zn::trail::markerSize(33), 33);
    EXPECT_EQ(zn::trail::dotDuration(0), 0.8);
    EXPECT_EQ(zn::trail::dotDuration(2), 2);
}

}  // namespace
