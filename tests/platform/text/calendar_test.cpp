#include "platform/text/calendar.h"

#include <gtest/gtest.h>

#include "tests/platform/text/named_cases.h"
#include "tests/platform/text/utc_instant.h"

namespace text {
namespace {

using test_support::CaseName;
using test_support::PrintTo;

using test_support::kJanuary1st2024;
using test_support::kLeapDay2024;
using test_support::utcInstant;

constexpr int kSunday = 1;
constexpr int kThursday = 5;
constexpr int kFriday = 6;

// 2024-02-29 18:30 UTC, a Thursday there; in Shanghai (UTC+8) it is Friday 2024-03-01 02:30, and in Kolkata
// (UTC+5:30) exactly midnight of that Friday.
constexpr double kLeapDayEvening = utcInstant(kLeapDay2024, 18, 30);

struct ComponentsCase {
    std::string_view timeZone;
    DateComponents expected;
};

void PrintTo(const ComponentsCase& c, std::ostream* out) {
    *out << c.timeZone;
}

class CalendarComponentsTest : public ::testing::TestWithParam<ComponentsCase> {};

TEST_P(CalendarComponentsTest, ReadsTheDateInTheZone) {
    Calendar calendar(GetParam().timeZone);
    const DateComponents components = calendar.components(kLeapDayEvening);
    const DateComponents& expected = GetParam().expected;
    EXPECT_EQ(components.year, expected.year);
    EXPECT_EQ(components.month, expected.month);
    EXPECT_EQ(components.day, expected.day);
    EXPECT_EQ(components.hour, expected.hour);
    EXPECT_EQ(components.minute, expected.minute);
    EXPECT_EQ(components.second, expected.second);
    EXPECT_EQ(components.weekday, expected.weekday);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, CalendarComponentsTest,
    ::testing::Values(ComponentsCase{"UTC", {2024, 2, 29, 18, 30, 0, kThursday}},
                      ComponentsCase{"Asia/Shanghai", {2024, 3, 1, 2, 30, 0, kFriday}},
                      ComponentsCase{"Asia/Kolkata", {2024, 3, 1, 0, 0, 0, kFriday}},
                      ComponentsCase{"America/New_York", {2024, 2, 29, 13, 30, 0, kThursday}},
                      ComponentsCase{"Pacific/Honolulu", {2024, 2, 29, 8, 30, 0, kThursday}}));

TEST(CalendarTest, ComponentsBeforeTheEpoch) {
    Calendar calendar("UTC");
    EXPECT_EQ(calendar.components(-0.5), (DateComponents{1969, 12, 31, 23, 59, 59, 4}));
}

struct StartOfDayCase {
    const char* name;
    std::string_view timeZone;
    double instant;
    double startOfDay;
};

class StartOfDayTest : public ::testing::TestWithParam<StartOfDayCase> {};

TEST_P(StartOfDayTest, FindsTheFirstInstantOfTheDay) {
    Calendar calendar(GetParam().timeZone);
    EXPECT_EQ(calendar.startOfDay(GetParam().instant), GetParam().startOfDay);
}

INSTANTIATE_TEST_SUITE_P(
    Days, StartOfDayTest,
    ::testing::Values(
        StartOfDayCase{"Utc", "UTC", kLeapDayEvening, utcInstant(kLeapDay2024, 0, 0)},
        // Shanghai's 2024-03-01 began at 2024-02-29 16:00 UTC.
        StartOfDayCase{"Shanghai", "Asia/Shanghai", kLeapDayEvening, utcInstant(kLeapDay2024, 16, 0)},
        // 2024-03-10 (day 19792) is 23 hours long in New York; it began at 00:00 EST, 05:00 UTC.
        StartOfDayCase{"DaylightSavingDay", "America/New_York", utcInstant(19792, 19, 0),
                       utcInstant(19792, 5, 0)},
        // São Paulo skipped midnight on 2018-11-04 (day 17839): the day began at 01:00 -02.
        StartOfDayCase{"SkippedMidnight", "America/Sao_Paulo", utcInstant(17839, 15, 0),
                       utcInstant(17839, 3, 0)},
        // Havana turned its clocks back from 01:00 to 00:00 on 2023-11-05 (day 19666): the day
        // began at the first of its two midnights, 00:00 -04.
        StartOfDayCase{"RepeatedMidnight", "America/Havana", utcInstant(19666, 17, 0),
                       utcInstant(19666, 4, 0)}),
    CaseName());

struct DayRelationCase {
    const char* name;
    std::string_view timeZone;
    double date;
    double reference;
    bool sameDay;
    bool yesterday;
};

class DayRelationTest : public ::testing::TestWithParam<DayRelationCase> {};

TEST_P(DayRelationTest, ComparesDaysInTheZone) {
    const DayRelationCase& c = GetParam();
    Calendar calendar(c.timeZone);
    EXPECT_EQ(calendar.isSameDay(c.date, c.reference), c.sameDay);
    EXPECT_EQ(calendar.isYesterday(c.date, c.reference), c.yesterday);
}

// 23:59 on the leap day and 00:30 the day after, in Shanghai: both on the leap day in UTC.
constexpr double kLateLeapDayShanghai = utcInstant(kLeapDay2024, 15, 59);
constexpr double kJustAfterMidnightShanghai = utcInstant(kLeapDay2024, 16, 30);

INSTANTIATE_TEST_SUITE_P(
    Pairs, DayRelationTest,
    ::testing::Values(
        DayRelationCase{"AcrossMidnightInShanghai", "Asia/Shanghai", kLateLeapDayShanghai,
                        kJustAfterMidnightShanghai, false, true},
        DayRelationCase{"SameDayInUtc", "UTC", kLateLeapDayShanghai, kJustAfterMidnightShanghai, true, false},
        DayRelationCase{"Identical", "Asia/Shanghai", kLeapDayEvening, kLeapDayEvening, true, false},
        DayRelationCase{"AcrossNewYear", "UTC", utcInstant(kJanuary1st2024 - 1, 22, 0),
                        utcInstant(kJanuary1st2024, 8, 0), false, true},
        DayRelationCase{"TwoDaysBefore", "UTC", utcInstant(kJanuary1st2024 - 2, 23, 0),
                        utcInstant(kJanuary1st2024, 8, 0), false, false},
        DayRelationCase{"TomorrowIsNotYesterday", "UTC", utcInstant(kJanuary1st2024 + 1, 1, 0),
                        utcInstant(kJanuary1st2024, 8, 0), false, false},
        // 00:10 EST on the 23-hour 2024-03-10 is yesterday for 00:30 EDT on 2024-03-11, though 24 hours
        // before the reference is still 2024-03-09.
        DayRelationCase{"AfterShortDay", "America/New_York", utcInstant(19792, 5, 10),
                        utcInstant(19793, 4, 30), false, true}),
    CaseName());

TEST(CalendarTest, RefusesUnknownZone) {
    EXPECT_THROW(Calendar("Nowhere/Imaginary"), std::invalid_argument);
}

TEST(CalendarTest, WeekdaysCountFromSunday) {
    Calendar calendar("UTC");
    EXPECT_EQ(calendar.components(utcInstant(kLeapDay2024 + 3, 12, 0)).weekday, kSunday);
}

}  // namespace
}  // namespace text
