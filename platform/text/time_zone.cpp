#include "platform/text/time_zone.h"

#include "platform/text/icu_bridge.h"

namespace text {

bool isKnownTimeZone(std::string_view name) {
    return detail::findTimeZone(name) != nullptr;
}

std::string localTimeZoneName() {
    icu::UnicodeString id;
    return detail::toUtf8String(detail::makeTimeZone(kLocalTimeZone)->getID(id));
}

}  // namespace text
