// Patterns of numbers only are written from the calendar's fields rather than through ICU's number
// formatting: the text must be ICU's own, in every zone, on either side of the Gregorian change and of
// year 1, with the digit counts and quoting the patterns ask for.
#include <gtest/gtest.h>
#include <unicode/smpdtfmt.h>

#include <random>
#include <string>

#include "platform/text/date_formatter.h"
#include "platform/text/icu_bridge.h"

namespace text {
namespace {

// ICU's text, made the long way.
std::string icuText(const std::string& pattern, const char* locale, const char* zone, double seconds) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(detail::toUnicodeString(pattern), icu::Locale(locale), status);
    EXPECT_TRUE(U_SUCCESS(status)) << pattern;
    format.adoptTimeZone(detail::makeTimeZone(zone).release());
    icu::UnicodeString text;
    format.format(seconds * U_MILLIS_PER_SECOND, text);
    return detail::toUtf8String(text);
}

TEST(NumericDatePattern, WritesIcusTextForEveryPatternZoneAndInstant) {
    const std::string patterns[] = {
        "yyyy-MM-dd HH:mm:ss",
        "MM-dd HH:mm",
        "yyyy/MM/dd HH:mm",
        "HH:mm:ss",
        "yy/M/d H:m:s",
        "y年M月d日 H时",
        "'at' HH''mm 'o''clock'",
        "yyyyy ddd HHH mmm sss",
        "''yy''",
        "dd.MM.yyyy",
    };
    const char* zones[] = {"Asia/Shanghai",  "America/New_York",   "Australia/Lord_Howe",
                           "Asia/Kathmandu", "Pacific/Kiritimati", "UTC",
                           "GMT-03:30"};
    const char* locales[] = {"en_US_POSIX", "zh_CN", "de_DE"};
    // Either side of the Gregorian change (1582-10-15), of the years 1 and 10000, of 1970, and a leap day.
    const double edges[] = {-12219292800.0 - 86400,
                            -12219292800.0,
                            -12219292800.0 + 2 * 86400 - 0.5,
                            -12219292800.0 + 3 * 86400,
                            -62135596800.0 - 1,
                            -62135596800.0,
                            253402300799.5,
                            253402300800.0,
                            -0.25,
                            0,
                            951782400 - 1,
                            951782400};
    std::mt19937_64 random(20260105);
    // From 3000 BC to AD 3000, and around now, where the timeline's posts are.
    std::uniform_real_distribution<double> anyTime(-157e9, 32.5e9), recent(1.6e9, 1.9e9);
    for (const std::string& pattern : patterns)
        for (const char* zone : zones)
            for (const char* locale : locales) {
                DateFormatter formatter(pattern, locale, zone);
                for (double seconds : edges)
                    ASSERT_EQ(formatter.format(seconds), icuText(pattern, locale, zone, seconds))
                        << pattern << " " << zone << " " << locale << " " << seconds;
                for (int i = 0; i < 40; ++i) {
                    const double seconds = i % 2 ? anyTime(random) : recent(random);
                    ASSERT_EQ(formatter.format(seconds), icuText(pattern, locale, zone, seconds))
                        << pattern << " " << zone << " " << locale << " " << seconds;
                }
            }
}

TEST(NumericDatePattern, OtherPatternsAndDigitsStayWithIcu) {
    struct Case {
        const char* pattern;
        const char* locale;
    };
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "ar_EG"},  // Arabic-Indic digits
        {"yyyy-MM-dd", "th_TH"},           // the Buddhist calendar's years
        {"MMM d, h:mm a", "en_US_POSIX"},  // names and the 12-hour clock
        {"HH:mm:ss.SSS", "en_US_POSIX"},   // a fraction of the second
    };
    for (const Case& c : cases) {
        DateFormatter formatter(c.pattern, c.locale, "Asia/Shanghai");
        EXPECT_EQ(formatter.format(1700000000.25),
                  icuText(c.pattern, c.locale, "Asia/Shanghai", 1700000000.25))
            << c.pattern << " " << c.locale;
    }
}

}  // namespace
}  // namespace text
