#pragma once
// Internal: a date pattern made only of numbers and literal text ("yyyy-MM-dd HH:mm:ss", "y年M月d日"),
// written straight from a calendar's fields. ICU writes each number through its number formatting, which
// costs several times what the digits do; for such a pattern, in a Gregorian calendar with Western digits,
// this writes the same text.
#include <unicode/calendar.h>
#include <unicode/locid.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text::detail {

class NumericDatePattern {
public:
    // Nothing unless every field of the pattern is a year, a month as a number, a day of the month, an hour
    // of 0-23, a minute or a second, the locale writes Western digits and the calendar is Gregorian.
    static std::optional<NumericDatePattern> of(std::string_view pattern, const icu::Locale& locale,
                                                const icu::Calendar& calendar);

    // The text for an instant in the calendar's zone; a failing `status` when the calendar fails. Instants
    // of the Gregorian years 1583 to 9999 are worked out here from the zone's offset; others by the calendar.
    std::string format(UDate millis, icu::Calendar& calendar, UErrorCode& status) const;

private:
    struct Piece {
        std::string literal;  // written as it is when there is no field
        std::optional<UCalendarDateFields> field;
        int minDigits = 0, maxDigits = 0;
    };
    // The fields a pattern of numbers shows, by the calendar's field numbers (months from 0).
    struct Fields {
        int year, month, date, hour, minute, second;
        int of(UCalendarDateFields field) const;
    };
    static std::optional<Fields> gregorianFields(UDate millis, const icu::TimeZone& zone, UErrorCode& status);
    std::vector<Piece> pieces_;
    std::size_t usualLength_ = 0;  // room for the text, so it is written without growing
};

}  // namespace text::detail
