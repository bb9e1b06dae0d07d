#include "platform/text/date_formatter.h"

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>

#include "platform/text/icu_bridge.h"
#include "platform/text/numeric_date_pattern.h"

namespace text {

// The formatter and a calendar of its own to format and parse with, which spares ICU the calendar copy it
// makes on every call otherwise; a pattern of numbers only is written from the calendar's fields.
struct DateFormatter::Engine {
    std::unique_ptr<icu::SimpleDateFormat> format;
    std::unique_ptr<icu::Calendar> calendar;
    std::optional<detail::NumericDatePattern> numeric;
};

DateFormatter::DateFormatter(std::string_view pattern, std::string_view locale, std::string_view timeZone)
    : engine_(std::make_unique<Engine>()) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = detail::makeLocale(locale);
    engine_->format =
        std::make_unique<icu::SimpleDateFormat>(detail::toUnicodeString(pattern), where, status);
    detail::throwIfFailed(status, "date pattern \"" + std::string(pattern) + "\"");
    engine_->format->adoptTimeZone(detail::makeTimeZone(timeZone).release());
    engine_->format->setLenient(false);
    engine_->calendar.reset(engine_->format->getCalendar()->clone());
    engine_->numeric = detail::NumericDatePattern::of(pattern, where, *engine_->calendar);
}

DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;
DateFormatter::~DateFormatter() = default;

std::string DateFormatter::format(double secondsSince1970) {
    UErrorCode status = U_ZERO_ERROR;
    if (engine_->numeric) {
        std::string text =
            engine_->numeric->format(secondsSince1970 * U_MILLIS_PER_SECOND, *engine_->calendar, status);
        detail::throwIfFailed(status, "date formatting");
        return text;
    }
    engine_->calendar->setTime(secondsSince1970 * U_MILLIS_PER_SECOND, status);
    icu::UnicodeString formatted;
    engine_->format->format(*engine_->calendar, formatted, nullptr, status);
    detail::throwIfFailed(status, "date formatting");
    return detail::toUtf8String(formatted);
}

std::optional<double> DateFormatter::parse(std::string_view text) {
    const icu::UnicodeString source = detail::toUnicodeString(text);
    icu::ParsePosition position;
    engine_->calendar->clear();
    engine_->format->parse(source, *engine_->calendar, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = engine_->calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return millis / U_MILLIS_PER_SECOND;
}

}  // namespace text
