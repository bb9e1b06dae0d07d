// The step count set by the user stands only on the local day it was set.
#include <gtest/gtest.h>

#include "module/device/step_override.h"

namespace {

// 2026-03-01 23:59:00 in Shanghai (UTC+8) is 15:59 UTC.
constexpr double kSetAt = 1772380740;
constexpr double kMinute = 60;

struct Case {
    const char* name;
    zn::StepSettings settings;
    double now;
    const char* zone;
    std::optional<long long> expected;
};

TEST(StepOverride, StandsOnlyWhenOnSetTodayAndPositive) {
    const Case cases[] = {
        {"set a minute ago", {true, kSetAt, 12000}, kSetAt + kMinute / 2, "Asia/Shanghai", 12000},
        {"switch off", {false, kSetAt, 12000}, kSetAt, "Asia/Shanghai", std::nullopt},
        {"never set", {true, std::nullopt, 12000}, kSetAt, "Asia/Shanghai", std::nullopt},
        {"zero means the real count", {true, kSetAt, 0}, kSetAt, "Asia/Shanghai", std::nullopt},
        {"negative", {true, kSetAt, -5}, kSetAt, "Asia/Shanghai", std::nullopt},
        {"set yesterday at 23:59",
         {true, kSetAt, 12000},
         kSetAt + 2 * kMinute,
         "Asia/Shanghai",
         std::nullopt},
        // The zone changed after the value was set: both dates are read in the zone the device has now. In
        // London the setting time is 15:59 and a moment past Shanghai's midnight is still the same day.
        {"zone moved west across midnight",
         {true, kSetAt, 12000},
         kSetAt + 2 * kMinute,
         "Europe/London",
         12000},
        // Set at 14:00 UTC, read at 15:30 UTC: the same day in London, but in Tokyo 23:00 and then 00:30.
        {"zone moved east across midnight",
         {true, kSetAt - 119 * kMinute, 12000},
         kSetAt - 29 * kMinute,
         "Asia/Tokyo",
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zn::overriddenSteps(c.settings, c.now, c.zone), c.expected) << c.name;
}

}  // namespace
