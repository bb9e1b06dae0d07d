// Other code in the process reaches the manager by class name and selector.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/core/config/config_manager.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/nsblock.h"

namespace {

using objc::Object;
using objc::Ref;
using ::testing::ElementsAre;

// Wraps text in a retained NSString. Callers pass str(...).get(), and that raw pointer stays valid
// because the temporary Ref lives until the end of the full expression that holds the send call.
Ref<NSString> str(std::string_view text) {
    return NSString::make(text);
}

// Reaches the manager only through the runtime, by class name and selector, and talks to it with
// objc::send. The manager is a process-wide singleton, so every test removes its observers before
// it ends.
class ConfigManagerByName : public ::testing::Test {
protected:
    // Switches dispatch to the virtual clock, so queued observer work runs only when a test calls
    // dispatch::advance.
    void SetUp() override { dispatch::useVirtualClock(); }

    // gtest constructs the fixture before it calls SetUp, so this member initializer looks the
    // manager up before the virtual clock is switched on.
    Ref<> manager = objc::send<Ref<>>(objc::getClass("ZNConfigManager"), "sharedManager");
};

TEST_F(ConfigManagerByName, SharedManagerIsOneAndFrontsTheStandardStore) {
    ASSERT_NE(manager, nullptr);
    // The runtime lookup must give the very object the C++ accessor returns, which shows there is
    // only one manager.
    EXPECT_EQ(manager.get(), ZNConfigManager::sharedManager());

    // A write through the manager must land in the standard store itself, which the next check
    // reads directly rather than through the manager.
    objc::send<void>(manager, "setInteger:forKey:", 42L, str("com.zephyrnook.test.count").get());
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("com.zephyrnook.test.count"), 42);
    EXPECT_EQ(
        objc::send<long>(manager, "integerForKey:defaultValue:", str("com.zephyrnook.test.count").get(), 0L),
        42);
    // An absent key gives back the caller's default: true here, 1.5 on the next line.
    EXPECT_TRUE(objc::send<bool>(manager, "boolForKey:defaultValue:", str("absent").get(), true));
    EXPECT_EQ(objc::send<double>(manager, "floatForKey:defaultValue:", str("absent.float").get(), 1.5), 1.5);
}

// The observer block crosses the send boundary as an ordinary object pointer and must still be
// called with the key and the new value.
TEST_F(ConfigManagerByName, ObserverBlockTravelsAsAnObject) {
    std::vector<std::string> seen;
    auto block = Block<void(NSString*, Object*)>::make([&](NSString* key, Object* value) {
        // Records "key=value". A value that stringValue cannot read as text shows as "?".
        seen.push_back(key->utf8() + "=" + stringValue(value).value_or("?"));
    });
    // A bare root-class instance serves only as the identity under which the observation is
    // registered and later removed.
    Ref<> observer = objc::rootClass()->createInstance();
    Ref<NSString> key = str("com.zephyrnook.test.name");
    objc::send<void>(manager, "addObserver:forKey:usingBlock:", observer.get(), key.get(), block.get());
    objc::send<void>(manager, "setString:forKey:", str("zephyr").get(), key.get());
    // advance(0) runs work already queued on the virtual clock without moving time on. The block
    // is expected to have run by this point.
    dispatch::advance(0);
    EXPECT_THAT(seen, ElementsAre("com.zephyrnook.test.name=zephyr"));

    // After removal, even an explicit notification for the same key must reach no block, so the
    // list keeps its single entry.
    objc::send<void>(manager, "removeObserver:", observer.get());
    objc::send<void>(manager, "notifyObserversForKey:newValue:", key.get(), str("again").get());
    dispatch::advance(0);
    EXPECT_THAT(seen, ElementsAre("com.zephyrnook.test.name=zephyr"));
}

TEST_F(ConfigManagerByName, ColoursGoInAndComeOutAsColourObjects) {
    Ref<NSString> key = str("com.zephyrnook.test.tint");
    std::vector<std::string> seen;
    auto block = Block<void(NSString*, Object*)>::make(
        [&](NSString*, Object* value) { seen.push_back(std::string(objc::className(value))); });
    Ref<> observer = objc::rootClass()->createInstance();
    objc::send<void>(manager, "addObserver:forKey:usingBlock:", observer.get(), key.get(), block.get());

    Ref<UIColor> teal = UIColor::make({0, 0.5, 0.5, 1});
    // The observer must be handed a UIColor object, not the form in which the colour is stored.
    objc::send<void>(manager, "setColor:forKey:", teal.get(), key.get());
    dispatch::advance(0);
    EXPECT_THAT(seen, ElementsAre("UIColor"));
    // The signature is spelled out so the nullptr default travels as an object id.
    Ref<> read =
        objc::send<Ref<>(objc::id, objc::id)>(manager, "colorForKey:defaultValue:", key.get(), nullptr);
    ASSERT_NE(objc::cast<UIColor>(read.get()), nullptr);
    EXPECT_EQ(objc::cast<UIColor>(read.get())->rgba(), teal->rgba());

    // clearCache drops the in-memory copy, so the next read must rebuild the colour from the store
    // and still match it component for component.
    objc::send<void>(manager, "clearCache");
    read = objc::send<Ref<>(objc::id, objc::id)>(manager, "colorForKey:defaultValue:", key.get(), nullptr);
    ASSERT_NE(objc::cast<UIColor>(read.get()), nullptr) << "decoded from the stored archive";
    EXPECT_EQ(objc::cast<UIColor>(read.get())->rgba(), teal->rgba());

    Ref<UIColor> fallback = UIColor::make({1, 0, 0, 1});
    // An absent key returns the fallback object that was passed in.
    EXPECT_EQ(
        objc::send<Ref<>>(manager, "colorForKey:defaultValue:", str("absent.tint").get(), fallback.get()),
        fallback);
    // The manager is shared by every test, so the observer is removed to keep later writes from
    // reaching this block.
    objc::send<void>(manager, "removeObserver:", observer.get());
}

// The most cautious answer to a caller's mistake: the call does nothing, raises nothing, and gives nil, NO or
// 0.
TEST_F(ConfigManagerByName, ArgumentsOfTheWrongKindChangeNothingAndRaiseNothing) {
    // Seeds a valid value and drains its notification before the observer is added, so the
    // observer can only hear writes made after registration.
    Ref<NSString> key = str("com.zephyrnook.test.settings");
    objc::send<void>(manager, "setString:forKey:", str("kept").get(), key.get());
    dispatch::advance(0);
    std::vector<std::string> heard;
    auto block =
        Block<void(NSString*, Object*)>::make([&](NSString*, Object*) { heard.push_back("observer"); });
    Ref<> observer = objc::rootClass()->createInstance();
    objc::send<void>(manager, "addObserver:forKey:usingBlock:", observer.get(), key.get(), block.get());

    Ref<> number = NSNumber::integer(1);
    Ref<> notPlist = objc::rootClass()->createInstance();
    // Each case pairs a label with one wrong-kind call, so a failure names the call that threw.
    struct Case {
        const char* what;
        std::function<void()> send;
    };
    // Covers a wrong value kind for each setter, an object that is not a property list, a number
    // where a key or a block belongs, and a wrong-kind key for removal.
    const Case cases[] = {
        {"setString: a number",
         [&] { objc::send<void>(manager, "setString:forKey:", number.get(), key.get()); }},
        {"setDictionary: a number",
         [&] { objc::send<void>(manager, "setDictionary:forKey:", number.get(), key.get()); }},
        {"setArray: a string",
         [&] { objc::send<void>(manager, "setArray:forKey:", str("x").get(), key.get()); }},
        {"setColor: a string",
         [&] { objc::send<void>(manager, "setColor:forKey:", str("x").get(), key.get()); }},
        {"setObject: not a property list",
         [&] { objc::send<void>(manager, "setObject:forKey:", notPlist.get(), key.get()); }},
        {"setBool: a number as key",
         [&] { objc::send<void>(manager, "setBool:forKey:", true, number.get()); }},
        {"removeObjectForKey: a number",
         [&] { objc::send<void>(manager, "removeObjectForKey:", number.get()); }},
        {"addObserver: a number as block",
         [&] {
             objc::send<void>(manager, "addObserver:forKey:usingBlock:", observer.get(), key.get(),
                              number.get());
         }},
        {"removeObserver:forKey: a number as key",
         [&] { objc::send<void>(manager, "removeObserver:forKey:", observer.get(), number.get()); }},
    };
    // Every call must return quietly. The label is streamed into the failure message.
    for (const Case& c : cases) EXPECT_NO_THROW(c.send()) << c.what;
    // A number as key yields NO even though the default is YES, so a malformed read does not fall
    // back to the default.
    EXPECT_FALSE(objc::send<bool>(manager, "boolForKey:defaultValue:", number.get(), true));
    // A default of the wrong kind is not handed back. The result is nil, and the same holds for
    // colours.
    EXPECT_EQ(objc::send<Ref<>>(manager, "stringForKey:defaultValue:", key.get(), number.get()), nullptr);
    EXPECT_EQ(objc::send<Ref<>>(manager, "colorForKey:defaultValue:", key.get(), number.get()), nullptr);
    EXPECT_EQ(objc::send<Ref<>>(manager, "objectForKey:", number.get()), nullptr);

    // None of the bad calls changed the stored value, checked both in the store and through the
    // manager.
    EXPECT_EQ(stringValue(NSUserDefaults::standardUserDefaults()->objectForKey(key->utf8())), "kept");
    EXPECT_EQ(stringValue(objc::send<Ref<>>(manager, "objectForKey:", key.get())), "kept");
    // The one valid write must be heard exactly once. The number passed as a block registered
    // nothing, and removeObserver:forKey: with a number key left the real observer in place.
    objc::send<void>(manager, "setString:forKey:", str("changed").get(), key.get());
    dispatch::advance(0);
    EXPECT_THAT(heard, ElementsAre("observer")) << "only the sound write was heard, by the block kept";
    objc::send<void>(manager, "removeObserver:", observer.get());
}

}  // namespace
