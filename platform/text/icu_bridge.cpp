#include "platform/text/icu_bridge.h"

#include <unicode/stringpiece.h>
#include <unicode/ucal.h>

#include <mutex>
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

namespace {

// The device's zone, which any thread may read while the device's settings change it.
struct LocalZone {
    std::mutex lock;
    std::string name = "Asia/Shanghai";
};
LocalZone& localZone() {
    static LocalZone& zone = *new LocalZone;  // formatters may be made while the process exits
    return zone;
}
std::string localZoneName() {
    std::lock_guard hold(localZone().lock);
    return localZone().name;
}

}  // namespace

void setLocalZoneName(std::string_view name) {
    std::lock_guard hold(localZone().lock);
    localZone().name = name;
}

std::unique_ptr<icu::TimeZone> findTimeZone(std::string_view name) {
    if (name.empty()) return findTimeZone(localZoneName());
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
