#pragma once
// The platform's date formatter as a runtime object: a Unicode pattern, a time zone and a locale. It is cheap
// to make: the ICU formatter behind it is kept per pattern, zone and locale on each thread, so many
// formatters of one pattern (one per table cell) share one. A pattern ICU refuses formats as nothing.
// Formatting one instant again is cheap too: a formatter in a named zone keeps its last string (a cell writes
// its one date several times a pass), and each thread's ICU formatter keeps its last few seconds' strings
// (the current time, written by every cell made within that second).
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/nsstring.h"
#include "platform/foundation/nstime_zone.h"

class NSDateFormatter : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSDateFormatter> make();  // alloc, init

    std::string dateFormat() const;
    void setDateFormat(std::string_view pattern);
    void setDateFormat(NSString* pattern);  // nil is the empty pattern
    // Nil means the local zone.
    objc::Ref<NSTimeZone> timeZone() const;
    void setTimeZone(NSTimeZone* zone);
    std::string localeIdentifier() const;
    void setLocaleIdentifier(std::string_view locale);

    // stringFromDate: / dateFromString:; nothing when ICU refuses the pattern, the zone or the locale.
    // The same instant again gives the same string object while the pattern, zone and locale stay.
    objc::Ref<NSString> string(double secondsSince1970) const;
    std::optional<std::string> format(double secondsSince1970) const;  // the string's text
    std::optional<double> parse(std::string_view text) const;

private:
    struct Formatted {
        double seconds;
        objc::Ref<NSString> string;
    };

    std::string_view patternText() const { return pattern_ ? std::string_view(pattern_->utf8()) : ""; }

    mutable std::mutex lock_;      // formatting is safe from any thread, as on the platform
    objc::Ref<NSString> pattern_;  // nil is the empty pattern
    std::string locale_ = "en_US_POSIX";
    objc::Ref<NSTimeZone> zone_;
    mutable std::optional<Formatted> last_;  // forgotten when the pattern, zone or locale changes
};
