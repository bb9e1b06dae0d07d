#pragma once
// The device's wall clock and time zone: what the phone's status bar shows, and what `now`, message times
// and local dates come from. Tests and the simulator set both, so what they print is the same on every run
// and every machine.
#include <string>
#include <string_view>

namespace device {

// Seconds since 1970-01-01 00:00:00 UTC. The wall clock runs with the platform clock (dispatch::now), so on
// the virtual clock it moves only as the virtual clock does. Until it is set it reads the machine's time.
double now();
// The wall clock reads `secondsSince1970` at once, and runs on from there.
void setNow(double secondsSince1970);

// The device's time zone by IANA name: Asia/Shanghai until set. Date formatters and calendars made for the
// local zone follow it from when it changes.
std::string timeZone();
// Throws std::invalid_argument, changing nothing, for a name no time zone has.
void setTimeZone(std::string_view name);

}  // namespace device
