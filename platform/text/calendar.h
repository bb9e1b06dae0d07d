#pragma once
// Gregorian calendar arithmetic on instants (seconds since 1970) in one time zone, as the platform's
// calendar gives it.
#include <memory>
#include <string_view>

#include "platform/text/time_zone.h"

namespace text {

struct DateComponents {
    int year = 0;
    int month = 0;  // 1 = January
    int day = 0;    // of the month, from 1
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 1 = Sunday ... 7 = Saturday, as the platform counts

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// Cheap to reuse; one thread at a time, like the ICU calendar it holds.
class Calendar {
public:
    // Throws std::invalid_argument for an unknown time zone.
    explicit Calendar(std::string_view timeZone = kLocalTimeZone);
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;
    ~Calendar();

    DateComponents components(double secondsSince1970);

    // The first instant of the day, which is not always midnight: where a zone skips midnight, the day
    // starts when its clocks resume.
    double startOfDay(double secondsSince1970);

    bool isSameDay(double a, double b);
    // Whether `date` falls on the day before the day of `reference`.
    bool isYesterday(double date, double reference);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace text
