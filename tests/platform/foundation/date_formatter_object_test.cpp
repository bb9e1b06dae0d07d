// The date formatter as a runtime object: patterns and zones as the platform formats them, the local zone
// followed as it changes, and a pattern ICU refuses formatting as nothing rather than raising.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/foundation.h"
#include "platform/foundation/nsdate_formatter.h"
#include "platform/text/date_formatter.h"
#include "platform/text/time_zone.h"

namespace {

objc::Ref<> formatThroughRuntime(const std::string& pattern, const char* zone, double seconds) {
    objc::Ref<> formatter = objc::getClass("NSDateFormatter")->createInstance();
    objc::send<objc::Ref<>>(formatter.get(), "init");
    objc::send<void(objc::id)>(formatter.get(), "setDateFormat:", NSString::make(pattern).get());
    objc::Ref<> timeZone = objc::send<objc::Ref<>(objc::id)>(objc::getClass("NSTimeZone"),
                                                             "timeZoneWithName:", NSString::make(zone).get());
    objc::send<void(objc::id)>(formatter.get(), "setTimeZone:", timeZone.get());
    return objc::send<objc::Ref<>(objc::id)>(
        formatter.get(), "stringFromDate:", NSDate::withTimeIntervalSince1970(seconds).get());
}

TEST(DateFormatterObject, FormatsPatternsInTheirZones) {
    struct Case {
        const char* pattern;
        const char* zone;
        double seconds;
        const char* shown;
    };
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "Asia/Shanghai", 1700000000, "2023-11-15 06:13:20"},
        {"yyyy-MM-dd HH:mm:ss", "UTC", 1700000000, "2023-11-14 22:13:20"},
        {"HH:mm:ss", "Asia/Shanghai", 2 * 3600 + 3 * 60 + 4, "10:03:04"},
        {"MM-dd HH:mm", "Europe/Berlin", 1700000000, "11-14 23:13"},
        {"yyyy/MM/dd HH:mm", "Asia/Shanghai", 0, "1970/01/01 08:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stringValue(formatThroughRuntime(c.pattern, c.zone, c.seconds).get()), c.shown)
            << c.pattern;
}

TEST(DateFormatterObject, RefusedPatternFormatsAsNothingEveryTime) {
    for (int attempt = 0; attempt < 2; ++attempt)  // the second from the thread's remembered refusal
        EXPECT_EQ(formatThroughRuntime("yyyy-MM-dd jj", "Asia/Shanghai", 1700000000), nullptr);
    auto formatter = NSDateFormatter::make();
    formatter->setDateFormat("yyyy-MM-dd jj");
    EXPECT_EQ(formatter->format(0), std::nullopt);
    formatter->setDateFormat("yyyy");
    EXPECT_EQ(formatter->format(0), "1970");
}

// The pattern is kept as a copy, as the platform's property is: changing a mutable string afterwards
// changes nothing, and nil is the empty pattern.
TEST(DateFormatterObject, KeepsItsOwnCopyOfThePattern) {
    auto formatter = NSDateFormatter::make();
    formatter->setTimeZone(NSTimeZone::named("UTC").get());
    auto pattern = NSMutableString::make("yyyy");
    formatter->setDateFormat(pattern.get());
    pattern->setString("HH:mm");
    EXPECT_EQ(formatter->dateFormat(), "yyyy");
    EXPECT_EQ(formatter->format(0), "1970");

    formatter->setDateFormat(static_cast<NSString*>(nullptr));
    EXPECT_EQ(formatter->dateFormat(), "");
    EXPECT_EQ(formatter->format(0), "");
}

TEST(DateFormatterObject, UnknownZoneNameGivesNoZoneAndLocalFollowsTheDevice) {
    EXPECT_EQ(NSTimeZone::named("Mars/Olympus"), nullptr);
    auto formatter = NSDateFormatter::make();
    formatter->setDateFormat("HH:mm");
    EXPECT_TRUE(formatter->timeZone()->isLocal());
    text::setLocalTimeZone("Asia/Shanghai");
    EXPECT_EQ(formatter->format(0), "08:00");
    text::setLocalTimeZone("Europe/London");
    EXPECT_EQ(formatter->format(0), "01:00");  // London kept summer time all of 1970
}

// A formatter keeps its last text and each thread's engine its last seconds' texts: whatever came before, a
// call writes what a formatter made afresh writes. Fractions count only for patterns that show them.
TEST(DateFormatterObject, TextsKeptForAgainAreWhatAFreshFormatterWrites) {
    struct Step {
        const char* pattern;
        const char* zone;
        double seconds;
    };
    const Step steps[] = {
        {"HH:mm:ss.SSS", "Asia/Shanghai", 1700000000.25},
        {"HH:mm:ss.SSS", "Asia/Shanghai", 1700000000.75},
        {"HH:mm:ss", "Asia/Shanghai", 1700000000.25},
        {"HH:mm:ss", "Asia/Shanghai", 1700000000.75},
        {"HH:mm:ss", "Asia/Shanghai", 1699999999.5},
        {"HH:mm:ss", "UTC", 1699999999.5},
        {"'S' mm:ss A", "UTC", 1699999999.5},
        {"'S' mm:ss A", "UTC", 1699999999.25},
        {"'S' mm:ss", "UTC", 1699999999.75},
        {"HH:mm:ss", "Asia/Shanghai", 1700000000.25},
        {"HH:mm", "Asia/Shanghai", 1700000000.25},
        {"HH:mm", "UTC", 1700000000.25},
    };
    auto formatter = NSDateFormatter::make();
    std::string pattern, zone;  // each set only when it changes
    for (const Step& s : steps) {
        if (pattern != s.pattern) formatter->setDateFormat(pattern = s.pattern);
        if (zone != s.zone) formatter->setTimeZone(NSTimeZone::named(zone = s.zone).get());
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(formatter->format(s.seconds),
                      text::DateFormatter(s.pattern, "en_US_POSIX", s.zone).format(s.seconds))
                << s.pattern << " " << s.zone << " " << s.seconds;
    }
}

TEST(DateFormatterObject, ParsesWhatItFormats) {
    auto formatter = NSDateFormatter::make();
    formatter->setDateFormat("yyyy-MM-dd HH:mm:ss");
    formatter->setTimeZone(NSTimeZone::named("Asia/Shanghai").get());
    EXPECT_EQ(formatter->parse("2023-11-15 06:13:20"), 1700000000);
    EXPECT_EQ(formatter->parse("2023-11-15"), std::nullopt);
}

}  // namespace
