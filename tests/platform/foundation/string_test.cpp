#include <gtest/gtest.h>

#include "platform/foundation/foundation.h"

using objc::Ref;

namespace {

TEST(Strings, CountInUtf16CodeUnits) {
    struct Case {
        std::string text;
        std::size_t length;
        char16_t second;
    };
    for (const auto& [text, length, second] : {
             Case{"ab", 2, u'b'}, Case{"红包来了", 4, u'包'},
             Case{"a😀", 3, u'\xD83D'},      // the emoji is a surrogate pair
             Case{"x\xFFy", 3, u'\xFFFD'},  // an ill-formed byte reads as one replacement character
         }) {
        Ref<NSString> s = NSString::make(text);
        EXPECT_EQ(s->length(), length) << text;
        EXPECT_EQ(s->characterAtIndex(1), second) << text;
        EXPECT_EQ(objc::send<unsigned long()>(s, "length"), length);
    }
}

TEST(Strings, RangesOutsideTheTextRaise) {
    Ref<NSString> s = NSString::make("红包来了");
    EXPECT_EQ(s->substring({1, 2})->utf8(), "包来");
    EXPECT_EQ(s->substring({4, 0})->utf8(), "");
    EXPECT_THROW(s->substring({3, 2}), objc::Exception);
    EXPECT_THROW(s->characterAtIndex(4), objc::Exception);
    EXPECT_FALSE(
        objc::guard([&] { objc::send<unsigned short(unsigned long)>(s, "characterAtIndex:", 9UL); }));
}

TEST(Strings, NumberReadingsAreLenientAsThePlatformsAre) {
    struct Case {
        const char* text;
        bool b;
        long long n;
        double d;
    };
    for (const auto& [text, b, n, d] : {
             Case{"42", true, 42, 42.0},
             Case{"  -7 apples", true, -7, -7.0},
             Case{"YES", true, 0, 0.0},
             Case{"true", true, 0, 0.0},
             Case{"no", false, 0, 0.0},
             Case{"0", false, 0, 0.0},
             Case{"007", true, 7, 7.0},
             Case{"2.5e2x", true, 2, 250.0},
             Case{"0x1A", false, 0, 0.0},
             Case{"inf", false, 0, 0.0},
             Case{"99999999999999999999", true, 9223372036854775807LL, 1e20},
             Case{"", false, 0, 0.0},
         }) {
        Ref<NSString> s = NSString::make(text);
        EXPECT_EQ(s->boolValue(), b) << text;
        EXPECT_EQ(s->longLongValue(), n) << text;
        EXPECT_DOUBLE_EQ(s->doubleValue(), d) << text;
    }
}

TEST(Strings, EqualByContentAcrossMutability) {
    Ref<NSString> a = NSString::make("chatroom");
    Ref<NSMutableString> b = NSMutableString::make("chat");
    b->append("room");
    EXPECT_TRUE(objc::send<bool>(a, "isEqual:", b.get()));
    EXPECT_EQ(objc::send<unsigned long()>(a, "hash"), objc::send<unsigned long()>(b, "hash"));
    EXPECT_FALSE(objc::send<bool>(a, "isEqual:", NSNumber::integer(1).get()));
    EXPECT_TRUE(objc::send<bool>(a, "hasSuffix:", NSString::make("room").get()));
    EXPECT_EQ(stringValue(b), "chatroom");
    EXPECT_EQ(stringValue(NSNumber::integer(1)), std::nullopt);
}

}  // namespace
