#include "platform/text/date_formatter.h"

#include <gtest/gtest.h>

#include "tests/platform/text/named_cases.h"
#include "tests/platform/text/utc_instant.h"

namespace text {
namespace {

using test_support::CaseName;
using test_support::PrintTo;

using test_support::kLeapDay2024;
using test_support::utcInstant;

// 2024-02-29 12:00:00 UTC: 20:00 in Shanghai (UTC+8), 07:00 in New York (EST, UTC-5), 21:00 in Tokyo,
// and already 2024-03-01 02:00 on Kiritimati (UTC+14).
constexpr double kLeapDayNoon = utcInstant(kLeapDay2024, 12, 0);

struct FormatCase {
    const char* name;
    std::string_view pattern;
    std::string_view locale;
    std::string_view timeZone;
    double instant;
    std::string_view expected;
};

class DateFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatTest, FormatsInZoneAndLocale) {
    const FormatCase& c = GetParam();
    DateFormatter formatter(c.pattern, c.locale, c.timeZone);
    EXPECT_EQ(formatter.format(c.instant), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DateFormatTest,
    ::testing::Values(
        FormatCase{"Shanghai", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "Asia/Shanghai", kLeapDayNoon,
                   "2024-02-29 20:00:00"},
        FormatCase{"Compact", "yyyyMMdd-HHmmss", "en_US_POSIX", "Asia/Shanghai", kLeapDayNoon,
                   "20240229-200000"},
        FormatCase{"HourMinute", "HH:mm", "en_US_POSIX", "UTC", kLeapDayNoon, "12:00"},
        FormatCase{"MonthDay", "MM-dd", "en_US_POSIX", "America/New_York", kLeapDayNoon, "02-29"},
        FormatCase{"Chinese", "yyyy年M月d日", "zh_CN", "Asia/Shanghai", kLeapDayNoon, "2024年2月29日"},
        FormatCase{"ChineseWeekday", "EEEE", "zh_CN", "Asia/Shanghai", kLeapDayNoon, "星期四"},
        FormatCase{"EnglishWeekday", "EEEE h:mm a", "en_US_POSIX", "Asia/Tokyo", kLeapDayNoon,
                   "Thursday 9:00 PM"},
        FormatCase{"NextDayAhead", "yyyy-MM-dd HH:mm", "en_US_POSIX", "Pacific/Kiritimati", kLeapDayNoon,
                   "2024-03-01 02:00"},
        FormatCase{"GmtOffset", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "GMT+08:00", kLeapDayNoon,
                   "2024-02-29 20:00:00"},
        FormatCase{"Milliseconds", "HH:mm:ss.SSS", "en_US_POSIX", "UTC", kLeapDayNoon + 0.75, "12:00:00.750"},
        FormatCase{"BeforeEpoch", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC", -1, "1969-12-31 23:59:59"}),
    CaseName());

TEST(DateFormatterTest, ParsesWhatItFormats) {
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "Asia/Shanghai");
    EXPECT_EQ(formatter.parse("2024-02-29 20:00:00"), kLeapDayNoon);
    EXPECT_EQ(formatter.parse(formatter.format(kLeapDayNoon + 59)), kLeapDayNoon + 59);
}

TEST(DateFormatterTest, ParseTakesMissingFieldsFromTheEpochInItsZone) {
    DateFormatter formatter("HH:mm", "en_US_POSIX", "Asia/Shanghai");
    // 1970-01-01 20:30 in Shanghai is 12:30 UTC.
    EXPECT_EQ(formatter.parse("20:30"), utcInstant(0, 12, 30));
}

TEST(DateFormatterTest, ParseRejectsWhatDoesNotMatchExactly) {
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC");
    for (std::string_view text : {"", "garbage", "2024-02-29", "2024-02-29 20:00:00 and more",
                                  "2023-02-29 20:00:00", "2024-13-01 00:00:00", "2024-02-29 25:00:00"}) {
        EXPECT_EQ(formatter.parse(text), std::nullopt) << text;
    }
}

TEST(DateFormatterTest, StaysCorrectAcrossReuse) {
    DateFormatter formatter("yyyy-MM-dd HH:mm", "en_US_POSIX", "Asia/Shanghai");
    EXPECT_EQ(formatter.format(kLeapDayNoon), "2024-02-29 20:00");
    EXPECT_EQ(formatter.parse("1999-12-31 23:59"), utcInstant(10956, 15, 59));  // 1999-12-31 is day 10956
    EXPECT_EQ(formatter.parse("1999-12-31"), std::nullopt);
    EXPECT_EQ(formatter.format(kLeapDayNoon + 3600), "2024-02-29 21:00");
}

TEST(DateFormatterTest, LocalZoneIsTheDevicesZone) {
    DateFormatter local("yyyy-MM-dd HH:mm:ss ZZZZZ", "en_US_POSIX", kLocalTimeZone);
    DateFormatter named("yyyy-MM-dd HH:mm:ss ZZZZZ", "en_US_POSIX", localTimeZoneName());
    EXPECT_EQ(local.format(kLeapDayNoon), named.format(kLeapDayNoon));
}

TEST(DateFormatterTest, LocalZoneIsPinnedNotTheMachines) {
    EXPECT_EQ(localTimeZoneName(), "Asia/Shanghai");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm").format(kLeapDayNoon), "2024-02-29 20:00");
    setLocalTimeZone("GMT-05:00");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm").format(kLeapDayNoon), "2024-02-29 07:00");
    EXPECT_THROW(setLocalTimeZone("Mars/Olympus_Mons"), std::invalid_argument);
    EXPECT_EQ(localTimeZoneName(), "GMT-05:00");
}

TEST(DateFormatterTest, RefusesUnknownZone) {
    EXPECT_THROW(DateFormatter("HH:mm", "en_US_POSIX", "Mars/Olympus_Mons"), std::invalid_argument);
    EXPECT_FALSE(isKnownTimeZone("Mars/Olympus_Mons"));
    EXPECT_TRUE(isKnownTimeZone("Asia/Shanghai"));
}

}  // namespace
}  // namespace text
