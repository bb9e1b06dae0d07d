#pragma once
// Time zones are named by IANA ID ("Asia/Shanghai") or GMT offset ("GMT+08:00"); the empty name is the
// device's own zone. It is pinned to Asia/Shanghai, not taken from the machine, so dates read the same on
// every machine; the device's settings change it (platform/device).
#include <string>
#include <string_view>

namespace text {

inline constexpr std::string_view kLocalTimeZone{};

bool isKnownTimeZone(std::string_view name);
std::string localTimeZoneName();
// Formatters and calendars made from then on use `name` as the local zone; those made before keep theirs.
// Throws std::invalid_argument, changing nothing, for an unknown name.
void setLocalTimeZone(std::string_view name);

}  // namespace text
