#include "platform/text/numeric_date_pattern.h"

#include <unicode/numsys.h>

#include <cstring>
#include <memory>

namespace text::detail {
namespace {

// ICU's widest number in a date field.
constexpr int kMostDigits = 10;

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
    return numeric;
}

std::string NumericDatePattern::format(icu::Calendar& calendar, UErrorCode& status) const {
    std::string text;
    for (const Piece& piece : pieces_) {
        if (!piece.field) {
            text += piece.literal;
            continue;
        }
        int value = calendar.get(*piece.field, status);
        if (U_FAILURE(status)) return {};
        if (*piece.field == UCAL_MONTH) ++value;  // the calendar counts months from 0
        std::string digits = std::to_string(value);
        if (static_cast<int>(digits.size()) > piece.maxDigits)
            digits.erase(0, digits.size() - static_cast<std::size_t>(piece.maxDigits));
        if (static_cast<int>(digits.size()) < piece.minDigits)
            text.append(static_cast<std::size_t>(piece.minDigits) - digits.size(), '0');
        text += digits;
    }
    return text;
}

}  // namespace text::detail
