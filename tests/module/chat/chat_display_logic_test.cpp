// Time-label texts, sizes and places, and the avatar settings' snapshot and geometry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "module/chat/avatar_settings.h"
#include "module/chat/message_time_style.h"
#include "module/chat/message_time_text.h"
#include "platform/defaults/user_defaults.h"
#include "platform/text/date_formatter.h"
#include "platform/text/time_zone.h"

namespace zn {
namespace {

using message_time::Parts;

// 2024-05-05 14:05:09 in Asia/Shanghai.
const std::uint32_t kSent =
    static_cast<std::uint32_t>(*text::DateFormatter("yyyy-MM-dd HH:mm:ss").parse("2024-05-05 14:05:09"));

// With no switch set the pattern is "HH:mm". Otherwise only the chosen parts appear: date parts
// joined by "-", time parts by ":", and a line break between date and time when both are present,
// as the five-switch case shows.
TEST(MessageTimeText, ShowsThePartsTheSwitchesAskFor) {
    struct Case {
        Parts parts;
        const char* pattern;
        const char* text;
    } cases[] = {
        {{}, "HH:mm", "14:05"},
        {{.second = true}, "ss", "09"},
        {{.hour = true, .second = true}, "HH:ss", "14:09"},
        {{.year = true, .day = true}, "yyyy-dd", "2024-05"},
        {{.year = true, .month = true, .day = true}, "yyyy-MM-dd", "2024-05-05"},
        {{.month = true, .day = true, .hour = true, .minute = true, .second = true},
         "MM-dd\nHH:mm:ss",
         "05-05\n14:05:09"},
        {{.minute = true}, "mm", "05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(message_time::patternFor(c.parts), c.pattern);
        // textOf formats the fixed instant kSent with the pattern that patternFor gives.
        EXPECT_EQ(message_time::textOf(kSent, c.parts), c.text) << c.pattern;
    }
}

// In May, Shanghai is six hours ahead of Berlin, so 14:05 there reads 08:05. The worker thread
// reaches the same zone through its own formatter. The zone is set back at the end because kSent
// and later tests assume Asia/Shanghai.
TEST(MessageTimeText, FollowsTheDevicesZoneAndEachThreadKeepsItsOwnFormatter) {
    text::setLocalTimeZone("Europe/Berlin");
    EXPECT_EQ(message_time::textOf(kSent, {}), "08:05");
    std::string onWorker;
    std::thread([&] {
        onWorker = message_time::textOf(kSent, {.hour = true, .minute = true, .second = true});
    }).join();
    EXPECT_EQ(onWorker, "08:05:09");
    text::setLocalTimeZone("Asia/Shanghai");
}

// Width is the text width plus 10, held within 30 and 90: 100 gives 90, 5 gives 30, and 40 gives
// 50. With the bubble spanning x 60 to 160 and y 10 to 50, the 40-by-20 label's point is x 181
// (160 + 1 + 20) for another's bubble and x 39 (60 − 1 − 20) for the user's, with y 40 (50 −
// 20/2). Under an avatar at x 12, 40 wide, it is x 32, the avatar's centre.
TEST(MessageTimeLabel, IsTenPointsWiderWithinThirtyToNinetyAndSitsBesideOrUnder) {
    EXPECT_EQ(message_time::labelSize({100, 11}).width, 90) << "a 100-point text is held to 90";
    EXPECT_EQ(message_time::labelSize({5, 11}).width, 30);
    EXPECT_EQ(message_time::labelSize({40, 11}).height, 19);
    const CGRect bubble{{60, 10}, {100, 40}};
    const CGSize size{40, 20};
    EXPECT_EQ(message_time::besideBubble(bubble, false, size), (CGPoint{181, 40}))
        << "right of another's bubble";
    EXPECT_EQ(message_time::besideBubble(bubble, true, size), (CGPoint{39, 40})) << "left of the user's own";
    EXPECT_EQ(message_time::belowAvatar({{12, 6}, {40, 40}}, size), (CGPoint{32, 49}));
}

// Unset keys give a 9-point font and 0.8 alpha, grey text at that alpha, and a clear background. A
// stored font size of 0 falls back to 9, a stored text alpha of 0 is kept, and a background alpha
// of 0.5 brings in a light grey. The font size and background alpha written here stay in the
// shared store.
TEST(MessageTimeStyle, DefaultsAndStoredValues) {
    NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
    message_time::Style s = message_time::storedStyle();
    EXPECT_EQ(s.fontSize, 9.0);
    EXPECT_EQ(s.textAlpha, 0.8);
    EXPECT_EQ(message_time::labelTextColor(s)->rgba(), (RGBAColor{0.5, 0.5, 0.5, 0.8}));
    EXPECT_EQ(message_time::labelBackground(s)->rgba().alpha, 0) << "clear without a stored colour or alpha";
    d.setDouble(0, "com.zephyrnook.messageTime.fontSize");
    d.setDouble(0, "com.zephyrnook.messageTime.textAlpha");
    d.setDouble(0.5, "com.zephyrnook.messageTime.backgroundAlpha");
    s = message_time::storedStyle();
    EXPECT_EQ(s.fontSize, 9.0) << "0 stored reads as the default";
    EXPECT_EQ(s.textAlpha, 0.0) << "a stored 0 is used";
    EXPECT_EQ(message_time::labelBackground(s)->rgba(), (RGBAColor{0.9, 0.9, 0.9, 0.5}));
    d.removeObjectForKey("com.zephyrnook.messageTime.textAlpha");
    EXPECT_EQ(message_time::storedStyle().textAlpha, 0.8);
}

// 0.99 and 1.0 both give 20 on a 40-point square, and 1.0 on 40 by 30 gives 15, half the shorter
// side. Corner sizes truncate, so 6 × 0.3 = 1.8 gives 1. Durations of 2 for speed 10 and 11 for
// speed 1 both fit 12 minus the speed.
TEST(AvatarGeometry, RadiusFromSizeAndRatioAndCornerSizesTruncated) {
    struct Case {
        double ratio, radius;
    } cases[] = {{0.5, 10}, {0.99, 20}, {1.0, 20}, {0.0, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(avatar::cornerRadius(40, 40, c.ratio), c.radius) << c.ratio;
    EXPECT_DOUBLE_EQ(avatar::cornerRadius(40, 30, 1.0), 15);
    EXPECT_EQ(avatar::scaledCornerSize(6, 0.5), 3u);
    EXPECT_EQ(avatar::scaledCornerSize(6, 0.3), 1u);
    EXPECT_EQ(avatar::turnDuration(10), 2);
    EXPECT_EQ(avatar::turnDuration(1), 11);
}

// The snapshot holds the ratio within 0 to 1 and the speed within 1 to 10: −0.5 becomes 0, 3
// becomes 1, 12 becomes 10 and 0 becomes 1. In-range values pass unchanged, and every clamped
// speed still gives a positive duration.
TEST(AvatarSettingsSnapshot, ValuesOutOfRangeAreClampedWhenTaken) {
    NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
    struct Case {
        double ratio, speed, ratioTaken, speedTaken;
    } cases[] = {{-0.5, 12, 0, 10}, {3, 0, 1, 1}, {0.4, 7, 0.4, 7}};
    for (const Case& c : cases) {
        d.setDouble(c.ratio, "com.zephyrnook.avatar.cornerRadius");
        d.setDouble(c.speed, "com.zephyrnook.avatar.rotate.speed");
        // avatarSettings() keeps what this call took until the next snapshot, so each case
        // snapshots after writing its keys.
        snapshotAvatarSettings();
        EXPECT_EQ(avatarSettings().cornerRadius, c.ratioTaken);
        EXPECT_EQ(avatarSettings().rotateSpeed, c.speedTaken);
        EXPECT_GT(avatar::turnDuration(avatarSettings().rotateSpeed), 0);
    }
}

}  // namespace
}  // namespace zn
