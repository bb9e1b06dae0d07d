#include <gtest/gtest.h>

#include "platform/foundation/foundation.h"

using objc::Ref;

namespace {

TEST(Numbers, EqualByValueAcrossKindsWithEqualHashes) {
    struct Case {
        NSNumber::Value a, b;
        bool equal;
    };
    for (const auto& [a, b, equal] : {
             Case{true, 1LL, true},
             Case{1LL, 1.0, true},
             Case{1LL, 1.5, false},
             Case{0LL, false, true},
             Case{18446744073709551615ULL, -1LL, false},
             Case{-2LL, -2.0, true},
         }) {
        Ref<NSNumber> x = NSNumber::make(a), y = NSNumber::make(b);
        EXPECT_EQ(x->isEqualToNumber(y), equal);
        EXPECT_EQ(objc::send<bool>(x, "isEqual:", y.get()), equal);
        if (equal) {
            EXPECT_EQ(x->hashValue(), y->hashValue());
        }
    }
}

TEST(Numbers, ConversionsAndText) {
    Ref<NSNumber> half = NSNumber::real(0.5), big = NSNumber::real(1e300), yes = NSNumber::boolean(true);
    EXPECT_EQ(half->longLongValue(), 0);
    EXPECT_TRUE(half->boolValue());
    EXPECT_EQ(half->stringValue(), "0.5");
    EXPECT_EQ(NSNumber::real(0.1)->stringValue(), "0.1");
    EXPECT_EQ(NSNumber::integer(-12)->stringValue(), "-12");
    EXPECT_EQ(yes->stringValue(), "1");
    EXPECT_EQ(big->longLongValue(), std::numeric_limits<long long>::max()) << "saturates, never undefined";
    EXPECT_EQ(objc::send<long()>(NSNumber::real(-3.9), "integerValue"), -3);
    EXPECT_EQ(NSNumber::integer(2)->compare(NSNumber::real(2.5)), -1);
}

TEST(Numbers, StringsAndNumbersReadAlike) {
    EXPECT_TRUE(boolValueOf(NSString::make("1")));
    EXPECT_TRUE(boolValueOf(NSNumber::integer(3)));
    EXPECT_FALSE(boolValueOf(NSArray::make()));
    EXPECT_FALSE(boolValueOf(nullptr));
    EXPECT_EQ(integerValueOf(NSString::make("15s")), 15);
    EXPECT_DOUBLE_EQ(doubleValueOf(NSString::make("1.0")), 1.0);
}

}  // namespace
