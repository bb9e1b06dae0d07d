#pragma once
// Internal: where this area's UTF-8 strings and names meet ICU's UTF-16 strings and objects.
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <memory>
#include <string>
#include <string_view>

namespace text::detail {

// Ill-formed UTF-8 becomes U+FFFD, as everywhere in this area.
icu::UnicodeString toUnicodeString(std::string_view utf8);
std::string toUtf8String(const icu::UnicodeString& string);

// Throws std::invalid_argument naming `what` when ICU reports a failure.
void throwIfFailed(UErrorCode status, std::string_view what);

// The empty name is the device's zone, named as setLocalZoneName last named it. For an unknown name, find
// gives nothing and make throws std::invalid_argument.
std::unique_ptr<icu::TimeZone> findTimeZone(std::string_view name);
std::unique_ptr<icu::TimeZone> makeTimeZone(std::string_view name);
void setLocalZoneName(std::string_view name);
icu::Locale makeLocale(std::string_view name);

}  // namespace text::detail
