// The date formatter as a runtime object: patterns and zones as the platform formats them, the local zone
// followed as it changes, and a pattern ICU refuses formatting as nothing rather than raising.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/foundation.h"
#include "platform/foundation/nsdate_formatter.h"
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

TEST(DateFormatterObject, ParsesWhatItFormats) {
    auto formatter = NSDateFormatter::make();
    formatter->setDateFormat("yyyy-MM-dd HH:mm:ss");
    formatter->setTimeZone(NSTimeZone::named("Asia/Shanghai").get());
    EXPECT_EQ(formatter->parse("2023-11-15 06:13:20"), 1700000000);
    EXPECT_EQ(formatter->parse("2023-11-15"), std::nullopt);
}

}  // namespace
