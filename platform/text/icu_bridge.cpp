#include "platform/text/icu_bridge.h"

#include <unicode/stringpiece.h>
#include <unicode/ucal.h>

#include <stdexcept>

namespace text::detail {

icu::UnicodeString toUnicodeString(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8String(const icu::UnicodeString& string) {
    std::string utf8;
    string.toUTF8String(utf8);
    return utf8;
}

void throwIfFailed(UErrorCode status, std::string_view what) {
    if (U_FAILURE(status)) {
        throw std::invalid_argument(std::string(what) + ": " + u_errorName(status));
    }
}

std::unique_ptr<icu::TimeZone> findTimeZone(std::string_view name) {
    if (name.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toUnicodeString(name)));
    // ICU answers an unknown name with its "unknown" zone rather than with an error.
    icu::UnicodeString id;
    if (zone->getID(id) == UCAL_UNKNOWN_ZONE_ID && name != UCAL_UNKNOWN_ZONE_ID) return nullptr;
    return zone;
}

std::unique_ptr<icu::TimeZone> makeTimeZone(std::string_view name) {
    auto zone = findTimeZone(name);
    if (!zone) throw std::invalid_argument("unknown time zone: " + std::string(name));
    return zone;
}

icu::Locale makeLocale(std::string_view name) {
    return icu::Locale(std::string(name).c_str());
}

}  // namespace text::detail
