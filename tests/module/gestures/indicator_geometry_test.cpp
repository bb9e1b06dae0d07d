/*
 * Checks the gestures module's pure helpers with fixed numbers: the indicator's width and frame,
 * the triple-tap trigger area inside a view's bounds, and the name lists that are matched as parts
 * of class names. No host or clock is involved, so each case is a direct call and a comparison.
 */
#include <gtest/gtest.h>

#include "module/gestures/gesture_texts.h"
#include "module/gestures/indicator_geometry.h"

namespace {

using namespace zn::gestures;

TEST(IndicatorGeometry, WidthFollowsTheTextBetweenItsBounds) {
    struct Case {
        double viewWidth, textWidth, width;
    };
    // The width is the text width plus 16, held between 80 and the view width less 40. So 100
    // gives 116, 20 rises to 80 and 500 is cut to 350. With a 100-wide view the upper bound of 60
    // falls below 80, and the floor of 80 wins.
    for (auto [view, text, width] :
         {Case{390, 100, 116}, Case{390, 20, 80}, Case{390, 500, 350}, Case{100, 500, 80}})
        EXPECT_EQ(indicatorWidth(view, text), width) << view << " " << text;
}

TEST(IndicatorGeometry, SitsAtTheTopRightBelowTheSafeArea) {
    // With x = 390 − 116 − 12 = 262, the pill sits 12 points in from the right edge. y is the
    // safe-area top plus 12 but never less than 56, so 0 gives 56 and 47 gives 59.
    EXPECT_EQ(indicatorFrame(390, 0, 100), (CGRect{{262, 56}, {116, 32}}));
    EXPECT_EQ(indicatorFrame(390, 47, 100), (CGRect{{262, 59}, {116, 32}}));
}

TEST(TriggerArea, LeavesFiftyPointsAtTheSidesAndAHundredAtTopAndBottom) {
    struct Case {
        CGPoint point;
        bool inside;
    };
    CGRect bounds{{0, 0}, {390, 844}};
    // Inside means x in [50, 340) and y in [100, 744) for 390×844. So 49.9 and 340 fall outside,
    // 339.9 by 743.9 falls inside, and 99 and 744 fall outside.
    for (auto [point, inside] :
         {Case{{195, 400}, true}, Case{{50, 100}, true}, Case{{49.9, 400}, false}, Case{{340, 400}, false},
          Case{{339.9, 743.9}, true}, Case{{195, 99}, false}, Case{{195, 744}, false}})
        EXPECT_EQ(insideTriggerArea(point, bounds), inside) << point.x << "," << point.y;
}

// A name matches when any listed part occurs in it with the same case.
TEST(NameLists, MatchAsCaseSensitiveParts) {
    EXPECT_TRUE(containsAny("BaseMsgContentViewController", kGestureScreens));
    EXPECT_TRUE(containsAny("NewMainFrameMessageList", kGestureScreens));
    EXPECT_FALSE(containsAny("NewSettingViewController", kGestureScreens));
    EXPECT_FALSE(containsAny("chatroomInfo", kGestureScreens));
    EXPECT_TRUE(containsAny("MMGrowTextView", kInputRelatedViews));
    EXPECT_FALSE(containsAny("MMUILabel", kInputRelatedViews));
    EXPECT_TRUE(containsAny("MMUITextView", kValidTextInputs));
    EXPECT_TRUE(containsAny("WCStickerPanel", kScreenshotBlockers));
    EXPECT_TRUE(containsAny("UINavigationBar", kNotATrigger));
}

}  // namespace
