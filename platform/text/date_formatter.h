#pragma once
// Formatting and parsing instants with Unicode date patterns ("yyyy-MM-dd HH:mm:ss", "yyyy年M月d日"), as
// the platform's date formatter does. An instant is seconds since 1970-01-01 00:00:00 UTC.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/time_zone.h"

namespace text {

// Building one costs what ICU costs to load a pattern and its locale data; using it again costs only the
// formatting, so keep one per pattern. One thread at a time, like the ICU objects it holds.
class DateFormatter {
public:
    // Throws std::invalid_argument for an unknown time zone or a pattern ICU cannot use.
    explicit DateFormatter(std::string_view pattern, std::string_view locale = "en_US_POSIX",
                           std::string_view timeZone = kLocalTimeZone);
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;
    ~DateFormatter();

    std::string format(double secondsSince1970);

    // Strict, and the whole text must match. Fields the pattern lacks come from 1970-01-01 00:00:00 in the
    // formatter's zone.
    std::optional<double> parse(std::string_view text);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace text
