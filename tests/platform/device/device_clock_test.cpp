/*
 * Checks device::now and the device time zone. The clock follows the machine until setNow is
 * called, then moves with the virtual platform clock from the value set. The zone is pinned by
 * default, governs local formatting and calendar parts, and refuses names it does not know.
 */
#include "platform/device/device_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/text/calendar.h"
#include "platform/text/date_formatter.h"

namespace device {
namespace {

constexpr double kLeapDayNoonUtc = 1709208000;  // 2024-02-29 12:00:00 UTC

class DeviceClock : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
};

TEST_F(DeviceClock, ReadsTheMachinesTimeUntilSet) {
    using namespace std::chrono;
    // Before any setNow, the device clock tracks the machine's wall clock even though the platform
    // clock is virtual.
    const double machine = duration<double>(system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(now(), machine, 5);
}

TEST_F(DeviceClock, RunsOnWithThePlatformClockFromWhereItWasSet) {
    dispatch::advance(3);
    setNow(kLeapDayNoonUtc);
    EXPECT_EQ(now(), kLeapDayNoonUtc);
    // After setNow, time runs on with the virtual clock: advancing 90.5 seconds adds exactly 90.5.
    dispatch::advance(90.5);
    EXPECT_EQ(now(), kLeapDayNoonUtc + 90.5);
    EXPECT_EQ(NSDate::now()->timeIntervalSince1970(), kLeapDayNoonUtc + 90.5);
    setNow(kLeapDayNoonUtc - 86400);  // a wall clock may be set back
    EXPECT_EQ(now(), kLeapDayNoonUtc - 86400);
}

TEST_F(DeviceClock, TimeZoneIsPinnedUntilSetAndLocalDatesFollowIt) {
    EXPECT_EQ(timeZone(), "Asia/Shanghai");
    text::DateFormatter before("yyyy-MM-dd HH:mm");
    // Noon UTC reads as 20:00 in the pinned zone, eight hours ahead.
    EXPECT_EQ(before.format(kLeapDayNoonUtc), "2024-02-29 20:00");

    setTimeZone("Europe/Berlin");
    EXPECT_EQ(timeZone(), "Europe/Berlin");
    // Berlin is one hour ahead of UTC on this day, so noon reads as 13:00.
    EXPECT_EQ(text::DateFormatter("yyyy-MM-dd HH:mm").format(kLeapDayNoonUtc), "2024-02-29 13:00");
    EXPECT_EQ(text::Calendar().components(kLeapDayNoonUtc).hour, 13);
    // A formatter keeps the zone it was made with, as the platform's does.
    EXPECT_EQ(before.format(kLeapDayNoonUtc), "2024-02-29 20:00");
}

TEST_F(DeviceClock, RefusesAnUnknownZoneAndKeepsItsOwn) {
    setTimeZone("America/New_York");
    for (const char* name : {"Mars/Olympus_Mons", "", "Asia/"}) {
        EXPECT_THROW(setTimeZone(name), std::invalid_argument) << name;
        EXPECT_EQ(timeZone(), "America/New_York") << name;
    }
}

}  // namespace
}  // namespace device
