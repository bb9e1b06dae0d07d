#include "platform/text/time_zone.h"

#include <stdexcept>

#include "platform/text/icu_bridge.h"

namespace text {

bool isKnownTimeZone(std::string_view name) {
    return detail::findTimeZone(name) != nullptr;
}

std::string localTimeZoneName() {
    icu::UnicodeString id;
    return detail::toUtf8String(detail::makeTimeZone(kLocalTimeZone)->getID(id));
}

void setLocalTimeZone(std::string_view name) {
    if (name.empty() || !detail::findTimeZone(name))
        throw std::invalid_argument("unknown time zone: " + std::string(name));
    detail::setLocalZoneName(name);
}

}  // namespace text
