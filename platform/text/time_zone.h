#pragma once
// Time zones are named by IANA ID ("Asia/Shanghai") or GMT offset ("GMT+08:00"); the empty name is the
// device's own zone, from TZ or /etc/localtime, read once per process as the platform does.
#include <string>
#include <string_view>

namespace text {

inline constexpr std::string_view kLocalTimeZone{};

bool isKnownTimeZone(std::string_view name);
std::string localTimeZoneName();

}  // namespace text
