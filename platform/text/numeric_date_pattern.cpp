#include "platform/text/numeric_date_pattern.h"

#include <unicode/numsys.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

namespace text::detail {
namespace {

// ICU's widest number in a date field.
constexpr int kMostDigits = 10;

// Worked out here: from two days after the change to the Gregorian calendar (ICU counts earlier days in the
// Julian one) to the end of year 9999, where every year is a positive number of the common era.
constexpr double kFirstMillis = -12219292800000.0 + 2 * U_MILLIS_PER_DAY;
constexpr double kLastMillis = 253402300799999.0;

bool isPatternLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool writesWesternDigits(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberingSystem> digits(icu::NumberingSystem::createInstance(locale, status));
    return U_SUCCESS(status) && digits && std::strcmp(digits->getName(), "latn") == 0;
}

}  // namespace

std::optional<NumericDatePattern> NumericDatePattern::of(std::string_view pattern, const icu::Locale& locale,
                                                         const icu::Calendar& calendar) {
    NumericDatePattern numeric;
    auto literal = [&](std::string_view text) {
        if (numeric.pieces_.empty() || numeric.pieces_.back().field) numeric.pieces_.emplace_back();
        numeric.pieces_.back().literal.append(text);
    };
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {  // '' is a quote, in quoted text or out of it
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                literal("'");
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
            continue;
        }
        if (quoted || !isPatternLetter(c)) {
            literal(pattern.substr(i, 1));
            ++i;
            continue;
        }
        const std::size_t end = pattern.find_first_not_of(c, i);
        const int count = static_cast<int>((end == std::string_view::npos ? pattern.size() : end) - i);
        Piece piece{{}, {}, count, kMostDigits};
        switch (c) {
            case 'y':
                piece.field = UCAL_YEAR;
                if (count == 2) piece.maxDigits = 2;  // the year's last two digits
                break;
            case 'M':
                if (count > 2) return std::nullopt;  // the month's name
                piece.field = UCAL_MONTH;
                break;
            case 'd':
                piece.field = UCAL_DATE;
                break;
            case 'H':
                piece.field = UCAL_HOUR_OF_DAY;
                break;
            case 'm':
                piece.field = UCAL_MINUTE;
                break;
            case 's':
                piece.field = UCAL_SECOND;
                break;
            default:
                return std::nullopt;
        }
        numeric.pieces_.push_back(std::move(piece));
        i += static_cast<std::size_t>(count);
    }
    if (std::strcmp(calendar.getType(), "gregorian") != 0 || !writesWesternDigits(locale))
        return std::nullopt;
    for (const Piece& piece : numeric.pieces_)
        numeric.usualLength_ +=
            piece.field ? static_cast<std::size_t>(std::max(piece.minDigits, 4)) : piece.literal.size();
    return numeric;
}

int NumericDatePattern::Fields::of(UCalendarDateFields field) const {
    switch (field) {
        case UCAL_YEAR:
            return year;
        case UCAL_MONTH:
            return month;
        case UCAL_DATE:
            return date;
        case UCAL_HOUR_OF_DAY:
            return hour;
        case UCAL_MINUTE:
            return minute;
        default:
            return second;
    }
}

// The calendar's own steps (the zone's offset at the instant, then the local day and time) with the civil
// date worked out directly rather than through every field the calendar keeps.
std::optional<NumericDatePattern::Fields> NumericDatePattern::gregorianFields(UDate millis,
                                                                              const icu::TimeZone& zone,
                                                                              UErrorCode& status) {
    if (!(millis >= kFirstMillis && millis <= kLastMillis)) return std::nullopt;
    std::int32_t raw = 0, daylight = 0;
    zone.getOffset(millis, false, raw, daylight, status);
    if (U_FAILURE(status)) return std::nullopt;
    const double local = millis + raw + daylight;
    const auto days = static_cast<std::int64_t>(std::floor(local / U_MILLIS_PER_DAY));
    const auto inDay = static_cast<std::int64_t>(local - static_cast<double>(days) * U_MILLIS_PER_DAY);
    // Days since 1970-01-01 to a year, month and day (counted from 0000-03-01, in 400-year eras).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;                          // from March
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 2 : shiftedMonth - 10;  // from January, 0
    const std::int64_t year = yearOfEra + era * 400 + (month <= 1 ? 1 : 0);
    const std::int64_t date = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    return Fields{static_cast<int>(year),
                  static_cast<int>(month),
                  static_cast<int>(date),
                  static_cast<int>(inDay / 3600000),
                  static_cast<int>(inDay / 60000 % 60),
                  static_cast<int>(inDay / 1000 % 60)};
}

std::string NumericDatePattern::format(UDate millis, icu::Calendar& calendar, UErrorCode& status) const {
    std::optional<Fields> fields = gregorianFields(millis, calendar.getTimeZone(), status);
    if (!fields) {
        status = U_ZERO_ERROR;
        calendar.setTime(millis, status);
    }
    std::string text;
    text.reserve(usualLength_);
    for (const Piece& piece : pieces_) {
        if (!piece.field) {
            text += piece.literal;
            continue;
        }
        int value = fields ? fields->of(*piece.field) : calendar.get(*piece.field, status);
        if (U_FAILURE(status)) return {};
        if (*piece.field == UCAL_MONTH) ++value;  // months count from 0
        char buffer[16];
        const char* end = std::to_chars(std::begin(buffer), std::end(buffer), value).ptr;
        std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
        if (static_cast<int>(digits.size()) > piece.maxDigits)
            digits.remove_prefix(digits.size() - static_cast<std::size_t>(piece.maxDigits));
        if (static_cast<int>(digits.size()) < piece.minDigits)
            text.append(static_cast<std::size_t>(piece.minDigits) - digits.size(), '0');
        text += digits;
    }
    return text;
}

}  // namespace text::detail
