// Other code in the process reaches the manager by class name and selector.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/nsblock.h"
#include "module/core/config/config_manager.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"

namespace {

using objc::Object;
using objc::Ref;
using ::testing::ElementsAre;

Ref<NSString> str(std::string_view text) {
    return NSString::make(text);
}

class ConfigManagerByName : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }

    Ref<> manager = objc::send<Ref<>>(objc::getClass("ZNConfigManager"), "sharedManager");
};

TEST_F(ConfigManagerByName, SharedManagerIsOneAndFrontsTheStandardStore) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager.get(), ZNConfigManager::sharedManager());

    objc::send<void>(manager, "setInteger:forKey:", 42L, str("com.zephyrnook.test.count").get());
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("com.zephyrnook.test.count"), 42);
    EXPECT_EQ(
        objc::send<long>(manager, "integerForKey:defaultValue:", str("com.zephyrnook.test.count").get(), 0L),
        42);
    EXPECT_TRUE(objc::send<bool>(manager, "boolForKey:defaultValue:", str("absent").get(), true));
    EXPECT_EQ(objc::send<double>(manager, "floatForKey:defaultValue:", str("absent.float").get(), 1.5), 1.5);
}

TEST_F(ConfigManagerByName, ObserverBlockTravelsAsAnObject) {
    std::vector<std::string> seen;
    auto block = Block<void(NSString*, Object*)>::make([&](NSString* key, Object* value) {
        seen.push_back(key->utf8() + "=" + stringValue(value).value_or("?"));
    });
    Ref<> observer = objc::rootClass()->createInstance();
    Ref<NSString> key = str("com.zephyrnook.test.name");
    objc::send<void>(manager, "addObserver:forKey:usingBlock:", observer.get(), key.get(), block.get());
    objc::send<void>(manager, "setString:forKey:", str("zephyr").get(), key.get());
    dispatch::advance(0);
    EXPECT_THAT(seen, ElementsAre("com.zephyrnook.test.name=zephyr"));

    objc::send<void>(manager, "removeObserver:", observer.get());
    objc::send<void>(manager, "notifyObserversForKey:newValue:", key.get(), str("again").get());
    dispatch::advance(0);
    EXPECT_THAT(seen, ElementsAre("com.zephyrnook.test.name=zephyr"));
}

TEST_F(ConfigManagerByName, ArgumentsOfTheWrongKindAreRefusedBeforeAnythingChanges) {
    Ref<NSString> key = str("com.zephyrnook.test.settings");
    objc::send<void>(manager, "setString:forKey:", str("kept").get(), key.get());

    auto raisesInvalidArgument = [](auto&& send) {
        try {
            send();
        } catch (const objc::Exception& e) {
            return e.name() == "NSInvalidArgumentException";
        }
        return false;
    };
    Ref<> notAString = NSNumber::integer(1);
    EXPECT_TRUE(raisesInvalidArgument(
        [&] { objc::send<void>(manager, "setDictionary:forKey:", notAString.get(), key.get()); }));
    EXPECT_TRUE(raisesInvalidArgument(
        [&] { objc::send<void>(manager, "setString:forKey:", notAString.get(), key.get()); }));
    EXPECT_TRUE(raisesInvalidArgument(
        [&] { objc::send<bool>(manager, "boolForKey:defaultValue:", notAString.get(), true); }));
    EXPECT_TRUE(raisesInvalidArgument([&] {
        objc::send<void>(manager, "addObserver:forKey:usingBlock:", notAString.get(), key.get(),
                         notAString.get());
    }));
    EXPECT_EQ(stringValue(NSUserDefaults::standardUserDefaults()->objectForKey(key->utf8())), "kept");
}

}  // namespace
