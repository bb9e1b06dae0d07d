#include "platform/text/calendar.h"

#include <unicode/gregocal.h>

#include "platform/text/icu_bridge.h"

namespace text {

struct Calendar::Engine {
    std::unique_ptr<icu::GregorianCalendar> calendar;

    void moveTo(double secondsSince1970) {
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(secondsSince1970 * U_MILLIS_PER_SECOND, status);
        detail::throwIfFailed(status, "calendar time");
    }

    int field(UCalendarDateFields which) {
        UErrorCode status = U_ZERO_ERROR;
        const int value = calendar->get(which, status);
        detail::throwIfFailed(status, "calendar field");
        return value;
    }

    // Year and day of year name a day in the zone.
    std::pair<int, int> dayAt(double secondsSince1970) {
        moveTo(secondsSince1970);
        return {field(UCAL_EXTENDED_YEAR), field(UCAL_DAY_OF_YEAR)};
    }
};

Calendar::Calendar(std::string_view timeZone) : engine_(std::make_unique<Engine>()) {
    UErrorCode status = U_ZERO_ERROR;
    engine_->calendar =
        std::make_unique<icu::GregorianCalendar>(detail::makeTimeZone(timeZone).release(), status);
    detail::throwIfFailed(status, "calendar");
    engine_->calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    engine_->calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
}

Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

DateComponents Calendar::components(double secondsSince1970) {
    engine_->moveTo(secondsSince1970);
    return {engine_->field(UCAL_EXTENDED_YEAR), engine_->field(UCAL_MONTH) + 1, engine_->field(UCAL_DATE),
            engine_->field(UCAL_HOUR_OF_DAY),   engine_->field(UCAL_MINUTE),    engine_->field(UCAL_SECOND),
            engine_->field(UCAL_DAY_OF_WEEK)};
}

double Calendar::startOfDay(double secondsSince1970) {
    engine_->moveTo(secondsSince1970);
    for (const UCalendarDateFields timeOfDay :
         {UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND}) {
        engine_->calendar->set(timeOfDay, 0);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = engine_->calendar->getTime(status);
    detail::throwIfFailed(status, "start of day");
    return millis / U_MILLIS_PER_SECOND;
}

bool Calendar::isSameDay(double a, double b) {
    return engine_->dayAt(a) == engine_->dayAt(b);
}

bool Calendar::isYesterday(double date, double reference) {
    // The last second before a day starts always belongs to the day before, however long that day was.
    return isSameDay(date, startOfDay(reference) - 1);
}

}  // namespace text
