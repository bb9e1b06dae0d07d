#include "sim/device_settings.h"

#include <stdexcept>
#include <string>

#include "platform/device/device_clock.h"
#include "platform/text/date_formatter.h"
#include "sim/transcript.h"

namespace sim {

constexpr std::string_view kPattern = "yyyy-MM-dd HH:mm:ss";

void setWallClock(std::string_view localDateTime) {
    auto instant = text::DateFormatter(kPattern).parse(localDateTime);
    if (!instant)
        throw std::invalid_argument("\"" + std::string(localDateTime) + "\" is no YYYY-MM-DD HH:MM:SS time");
    device::setNow(*instant);
}

std::string wallClockText() {
    return text::DateFormatter(kPattern).format(device::now());
}

void reportClock() {
    say(Source::device, "clock " + wallClockText() + " " + device::timeZone());
}

}  // namespace sim
