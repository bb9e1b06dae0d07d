// Reading a moments post's time from the shapes a host's item may have, and the tail's app id order.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "module/chat/timeline_item_time.h"
#include "module/chat/timeline_tail.h"
#include "platform/foundation/foundation.h"

namespace {

// A timeline item of another shape than the host's: one value under one name.
struct ShapedItem : objc::Object {
    objc::Ref<> value;
};
objc::Ref<> shapedValue(objc::Object* self, objc::SEL) {
    return static_cast<ShapedItem*>(self)->value;
}
long long integerTime(objc::Object*, objc::SEL) {
    return 1700000000;
}
objc::Ref<> shaped(const char* className, const char* key, objc::Ref<> value) {
    objc::Class cls = objc::getClass(className);
    if (!cls)
        cls = objc::ClassBuilder<ShapedItem>(className, objc::rootClass()).method(key, shapedValue).get();
    objc::Ref<> item = cls->createInstance();
    static_cast<ShapedItem*>(item.get())->value = value;
    return item;
}

TEST(TimelineItemTime, FromEachSource) {
    struct Case {
        const char* name;
        objc::Ref<> item;
        std::optional<double> seconds;
    };
    auto gettered = objc::ClassBuilder<ShapedItem>("GetterTimeItem", objc::rootClass())
                        .method("m_createTime", integerTime)
                        .get()
                        ->createInstance();
    const Case cases[] = {
        {"seconds", shaped("SecondsItem", "createtime", NSNumber::integer(1700000000)), 1700000000},
        {"milliseconds", shaped("MsItem", "createTime", NSNumber::integer(1700000000000LL)), 1700000000},
        {"string", shaped("StringItem", "createtime", NSString::make("1700000000")), 1700000000},
        {"getter", gettered, 1700000000},
        {"zero", shaped("ZeroItem", "createTime", NSNumber::integer(0)), std::nullopt},
        {"not a time", shaped("DateItem", "createTime", NSDate::withTimeIntervalSince1970(5)), std::nullopt},
        {"nothing", objc::Ref<>(NSString::make("x")), std::nullopt},
        {"nil", nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(zn::timelineItemTime(c.item.get()), c.seconds) << c.name;
}

TEST(TailAppId, OrderIsAUniformPermutation) {
    std::mt19937 random(7);
    std::map<char, int> firsts;
    constexpr int kDraws = 16000;
    for (int i = 0; i < kDraws; ++i) ++firsts[zn::tailAppId(random)[10]];
    // Eight places, one digit twice: each digit leads an eighth of the time, the twice-held one a quarter.
    for (auto [digit, count] : firsts) {
        const double expected = kDraws * (digit == '1' ? 2.0 : 1.0) / 8;
        EXPECT_NEAR(count, expected, expected * 0.08) << digit;
    }
    EXPECT_EQ(firsts.size(), 7u);
}

}  // namespace
