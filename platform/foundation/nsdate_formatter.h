#pragma once
// The platform's date formatter as a runtime object: a Unicode pattern, a time zone and a locale. It is cheap
// to make: the ICU formatter behind it is kept per pattern, zone and locale on each thread, so many
// formatters of one pattern (one per table cell) share one. A pattern ICU refuses formats as nothing.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/nstime_zone.h"

class NSDateFormatter : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSDateFormatter> make();  // alloc, init

    std::string dateFormat() const { return pattern_; }
    void setDateFormat(std::string_view pattern) { pattern_ = pattern; }
    // Nil means the local zone.
    objc::Ref<NSTimeZone> timeZone() const;
    void setTimeZone(NSTimeZone* zone);
    std::string localeIdentifier() const { return locale_; }
    void setLocaleIdentifier(std::string_view locale) { locale_ = locale; }

    // stringFromDate: / dateFromString:; nothing when ICU refuses the pattern, the zone or the locale.
    std::optional<std::string> format(double secondsSince1970) const;
    std::optional<double> parse(std::string_view text) const;

private:
    std::string pattern_;
    std::string locale_ = "en_US_POSIX";
    objc::Ref<NSTimeZone> zone_;
};
