#pragma once
// The device's wall clock and time zone as a scenario sets them, so that a transcript reads the same on every
// run and every machine.
#include <string>
#include <string_view>

namespace sim {

inline constexpr std::string_view kStartTimeZone = "Asia/Shanghai";
inline constexpr std::string_view kStartWallClock = "2026-01-05 08:00:00";

// Sets the wall clock to "YYYY-MM-DD HH:MM:SS" in the device's zone; std::invalid_argument for other text.
void setWallClock(std::string_view localDateTime);
// Names the wall clock's reading in the device's zone, as setWallClock takes it.
std::string wallClockText();
// Prints what the status bar would: the wall clock and the zone.
void reportClock();

}  // namespace sim
