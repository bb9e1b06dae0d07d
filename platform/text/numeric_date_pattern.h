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

    // The text for the calendar's time; false `status` on a calendar failure.
    std::string format(icu::Calendar& calendar, UErrorCode& status) const;

private:
    struct Piece {
        std::string literal;  // written as it is when there is no field
        std::optional<UCalendarDateFields> field;
        int minDigits = 0, maxDigits = 0;
    };
    std::vector<Piece> pieces_;
};

}  // namespace text::detail
