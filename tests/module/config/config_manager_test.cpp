/*
 * Tests ZNConfigManager, which puts a cache of typed reads and writes in front of a defaults
 * store. Most tests build a manager over an in-memory store and then write to the store directly.
 * That tells a cached answer apart from a re-read, and checks eviction by key, by count, on a
 * memory warning and on a mismatch of kind. Writes post a change notification and call per-key
 * observer blocks. The fixture logs both into events, and dispatch::advance(0) runs the main queue
 * so tests can check their order and thread. Colours are stored as an archive while the cache
 * keeps the colour object.
 */
#include "module/core/config/config_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "module/core/config/config_keys.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/services/color_archive.h"
#include "platform/services/notification_center.h"

namespace {

using objc::Object;
using objc::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Ref<NSString> str(std::string_view text) {
    return NSString::make(text);
}

// A manager of its own over an in-memory store, on the virtual clock, with a log of what reached the main
// queue.
class ConfigManagerTest : public ::testing::Test {
protected:
    // On the virtual clock, nothing queued for the main thread runs until a test calls advance.
    // Only notifications from this fixture's manager are observed.
    void SetUp() override {
        dispatch::useVirtualClock();
        notificationToken_ = NSNotificationCenter::defaultCenter()->addObserver(
            std::string(kZNConfigDidChangeNotification), manager, [this](NSNotification* notification) {
                NSDictionary* info = notification->userInfo();
                Ref<> value = info->objectForKey("value");
                events.push_back("notification " + stringValue(info->objectForKey("key")).value_or("?") +
                                 " " + describe(value) + onWhichThread());
            });
    }
    // The handler captures this, and the default center outlives the fixture, so the observer must
    // be removed here.
    void TearDown() override { NSNotificationCenter::defaultCenter()->removeObserver(notificationToken_); }

    // Returns an empty string on the main thread, so expected entries carry the marker only for
    // calls from another thread.
    static std::string onWhichThread() { return dispatch::isMainThread() ? "" : " (off the main thread)"; }
    // nil and NSNull are told apart, so a removal can show nil for observers and null for the
    // notification. Numbers print their stringValue, so YES prints as 1. Other objects print their
    // string value, or else their class name, as UIColor does.
    static std::string describe(Object* value) {
        if (!value) return "nil";
        if (objc::cast<NSNull>(value)) return "null";
        if (auto* number = objc::cast<NSNumber>(value)) return number->stringValue();
        return stringValue(value).value_or(std::string(objc::className(value)));
    }
    // An observer block that logs under `name`.
    ZNConfigManager::ObserverBlock logAs(std::string name) {
        // name is captured by value, so each block keeps its own label after logAs returns.
        return [this, name](NSString* key, Object* value) {
            events.push_back(name + " " + key->utf8() + " " + describe(value) + onWhichThread());
        };
    }

    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    Ref<ZNConfigManager> manager = ZNConfigManager::make(store);
    std::vector<std::string> events;
    // A bare object that serves only as an observer identity.
    Ref<> observer = objc::rootClass()->createInstance();

private:
    Ref<> notificationToken_;
};

// The first read caches its answer, here the default true. Later reads ignore both the store and a
// new default until clearCacheForKey drops that key. Clearing another key does not affect it.
TEST_F(ConfigManagerTest, CachedDefaultOutlivesADirectStoreWriteUntilTheKeyIsCleared) {
    Ref<NSString> key = str("com.zephyrnook.test.enabled");
    EXPECT_TRUE(manager->boolForKey(key, true));

    store->setBool(false, key->utf8());
    EXPECT_TRUE(manager->boolForKey(key, true)) << "the cached default hides the direct write";
    EXPECT_TRUE(manager->boolForKey(key, false)) << "and so does a different default";

    manager->clearCacheForKey(str("com.zephyrnook.test.other"));
    EXPECT_TRUE(manager->boolForKey(key, false));
    manager->clearCacheForKey(key);
    EXPECT_FALSE(manager->boolForKey(key, true));
}

// An absent key returns the given default. A present key returns its stored value even when that
// is NO or 0. A stored "12" string reads as the integer 12.
TEST_F(ConfigManagerTest, NumberReadsTakeAnAbsentKeysDefaultAndAPresentKeysStoredValue) {
    EXPECT_EQ(manager->integerForKey(str("absent.integer"), 7), 7);
    EXPECT_DOUBLE_EQ(manager->floatForKey(str("absent.float"), 2.5), 2.5);

    store->setBool(false, "present.bool");
    store->setInteger(0, "present.integer");
    store->setObject(str("12"), "present.text");
    EXPECT_FALSE(manager->boolForKey(str("present.bool"), true)) << "a stored NO is not an absent key";
    EXPECT_EQ(manager->integerForKey(str("present.integer"), 7), 0);
    EXPECT_EQ(manager->integerForKey(str("present.text"), 7), 12);
}

// Every read with a nil key returns its default, or nil from objectForKey. addObserver, setBool
// and notifyObserversForKey with a nil key queue nothing, so events is still empty after the queue
// runs.
TEST_F(ConfigManagerTest, NilKeysReadTheirDefaultAndWriteNothing) {
    EXPECT_TRUE(manager->boolForKey(nullptr, true));
    EXPECT_EQ(manager->integerForKey(nullptr, 3), 3);
    EXPECT_EQ(manager->stringForKey(nullptr, str("fallback"))->utf8(), "fallback");
    EXPECT_EQ(manager->objectForKey(nullptr), nullptr);
    manager->addObserver(observer, nullptr, logAs("observer"));
    manager->setBool(true, nullptr);
    manager->notifyObserversForKey(nullptr, str("value"));
    dispatch::advance(0);
    EXPECT_THAT(events, IsEmpty());
}

// Right after the write, the cache holds the double 0.1 exactly. After clearing, the store
// answers, and its value is 0.1f widened to double.
TEST_F(ConfigManagerTest, FloatReadKeepsTheWrittenDoubleUntilTheCacheIsCleared) {
    Ref<NSString> key = str("com.zephyrnook.test.size");
    manager->setFloat(0.1, key);
    EXPECT_EQ(manager->floatForKey(key, 0), 0.1);
    manager->clearCache();
    EXPECT_EQ(manager->floatForKey(key, 0), static_cast<double>(0.1f)) << "the store keeps single precision";
}

// When the value is an array, stringForKey returns the given default, or nil without one, and the
// array stays stored. A stored integer reads as its decimal text.
TEST_F(ConfigManagerTest, StringReadGivesTheDefaultForAValueOfAnotherKind) {
    Ref<NSString> key = str("com.zephyrnook.test.list");
    manager->setArray(NSArray::make({str("a")}), key);
    EXPECT_EQ(manager->stringForKey(key, str("fallback"))->utf8(), "fallback");
    EXPECT_EQ(manager->stringForKey(key), nullptr);
    ASSERT_NE(manager->arrayForKey(key), nullptr) << "the array itself stays";

    store->setInteger(5, "com.zephyrnook.test.number");
    EXPECT_EQ(manager->stringForKey(str("com.zephyrnook.test.number"))->utf8(), "5")
        << "the store gives a number's text";
}

// The cache holds a string while the store holds a dictionary. dictionaryForKey sees the mismatch,
// re-reads the store and replaces the cache entry, which objectForKey then returns.
TEST_F(ConfigManagerTest, ObjectReadsRereadTheStoreWhenTheCachedValueIsOfAnotherKind) {
    Ref<NSString> key = str("com.zephyrnook.test.settings");
    manager->setString(str("text"), key);
    store->setObject(NSDictionary::make({{str("a"), NSNumber::integer(1)}}), key->utf8());
    ASSERT_NE(manager->dictionaryForKey(key), nullptr);
    EXPECT_EQ(manager->dictionaryForKey(key)->count(), 1u);
    EXPECT_NE(objc::cast<NSDictionary>(manager->objectForKey(key).get()), nullptr)
        << "now cached as the dictionary";
}

// A cached array has no boolean value, so boolForKey falls through to the store's YES.
TEST_F(ConfigManagerTest, NumberReadOfACachedCollectionReadsTheStoreInsteadOfFailing) {
    Ref<NSString> key = str("com.zephyrnook.test.mixed");
    manager->setArray(NSArray::make({str("a")}), key);
    store->setBool(true, key->utf8());
    EXPECT_TRUE(manager->boolForKey(key, false)) << "an array has no boolean value, so the store answers";
}

// The first write and its queued events are flushed before the observer is added, so only the
// removal is logged. The notification's userInfo carries NSNull, and the observer block receives
// nil.
TEST_F(ConfigManagerTest, NilStringRemovesTheKeyAndTellsObserversNothingAndTheNotificationNull) {
    Ref<NSString> key = str("com.zephyrnook.test.name");
    manager->setString(str("before"), key);
    dispatch::advance(0);
    events.clear();

    manager->addObserver(observer, key, logAs("observer"));
    manager->setString(nullptr, key);
    EXPECT_EQ(store->objectForKey(key->utf8()), nullptr);
    EXPECT_EQ(manager->stringForKey(key), nullptr) << "the cache dropped it too";
    dispatch::advance(0);
    EXPECT_THAT(events, ElementsAre("notification com.zephyrnook.test.name null",
                                    "observer com.zephyrnook.test.name nil"));
}

// A write on another thread only queues its calls. They run on the main thread at advance(0), with
// the notification first, so neither entry carries the off-thread marker.
TEST_F(ConfigManagerTest, ObserversRunOnTheMainQueueAfterTheNotificationAndAfterTheWriteReturned) {
    Ref<NSString> key = str("com.zephyrnook.test.count");
    manager->addObserver(observer, key, logAs("observer"));

    std::thread([&] { manager->setInteger(3, key); }).join();
    EXPECT_THAT(events, IsEmpty());
    dispatch::advance(0);
    EXPECT_THAT(events, ElementsAre("notification com.zephyrnook.test.count 3",
                                    "observer com.zephyrnook.test.count 3"));
}

// There is one block per observer and key, so the second registration replaces the first.
TEST_F(ConfigManagerTest, SecondRegistrationReplacesTheBlock) {
    Ref<NSString> key = str("com.zephyrnook.test.flag");
    manager->addObserver(observer, key, logAs("first"));
    manager->addObserver(observer, key, logAs("second"));
    manager->setBool(true, key);
    dispatch::advance(0);
    EXPECT_THAT(events,
                ElementsAre("notification com.zephyrnook.test.flag 1", "second com.zephyrnook.test.flag 1"));
}

// removeObserver with a key drops only that key. Without a key it drops every key for that
// observer, while another observer of the same key still runs.
TEST_F(ConfigManagerTest, RemovalEndsAnObserversCallsForOneKeyOrForAll) {
    Ref<NSString> a = str("a"), b = str("b"), c = str("c");
    Ref<> other = objc::rootClass()->createInstance();
    for (NSString* key : {a.get(), b.get(), c.get()}) manager->addObserver(observer, key, logAs("observer"));
    manager->addObserver(other, c, logAs("other"));

    manager->removeObserver(observer, a);
    manager->setBool(true, a);
    manager->setBool(true, b);
    dispatch::advance(0);
    EXPECT_THAT(events, ElementsAre("notification a 1", "notification b 1", "observer b 1"));

    events.clear();
    manager->removeObserver(observer);
    manager->setBool(true, b);
    manager->setBool(true, c);
    dispatch::advance(0);
    EXPECT_THAT(events, ElementsAre("notification b 1", "notification c 1", "other c 1"));
}

// Each write uses its own name as the key. Five writes (bool, integer, float, string, dictionary)
// make the store post its change notification. Arrays, plain objects, colours and removals post
// none.
TEST_F(ConfigManagerTest, WritesOfScalarsStringsAndDictionariesAnnounceTheStoreChange) {
    std::vector<std::string> announced;
    Ref<> token = NSNotificationCenter::defaultCenter()->addObserver(
        "NSUserDefaultsDidChangeNotification", store,
        [&](NSNotification*) { announced.push_back("changed"); });
    struct Write {
        const char* what;
        std::function<void(NSString*)> write;
        bool announces;
    };
    const Write writes[] = {
        {"setBool", [&](NSString* k) { manager->setBool(true, k); }, true},
        {"setInteger", [&](NSString* k) { manager->setInteger(1, k); }, true},
        {"setFloat", [&](NSString* k) { manager->setFloat(1, k); }, true},
        {"setString", [&](NSString* k) { manager->setString(str("s"), k); }, true},
        {"setDictionary", [&](NSString* k) { manager->setDictionary(NSDictionary::make(), k); }, true},
        {"setArray", [&](NSString* k) { manager->setArray(NSArray::make(), k); }, false},
        {"setObject", [&](NSString* k) { manager->setObject(NSNumber::integer(1), k); }, false},
        {"setColor",
         [&](NSString* k) {
             manager->setColor(UIColor::make({1, 0, 0, 1}), k);
         },
         false},
        {"removeObjectForKey", [&](NSString* k) { manager->removeObjectForKey(k); }, false},
    };
    for (const Write& w : writes) {
        announced.clear();
        w.write(str(w.what));
        // The count is checked without advancing the clock, so the store's notification must be
        // posted during the write itself.
        EXPECT_EQ(announced.size(), w.announces ? 1u : 0u) << w.what;
    }
    NSNotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(ConfigManagerTest, CacheKeepsTheLatest200Entries) {
    auto keyNumber = [](int i) { return str("com.zephyrnook.test.key" + std::to_string(i)); };
    // Writes 201 keys into a cache of 200 entries, so key 0, the first written, is evicted. Keys
    // 0, 1 and 200 are then changed behind the manager.
    for (int i = 0; i <= 200; ++i) manager->setInteger(i, keyNumber(i));
    for (int i : {0, 1, 200}) store->setInteger(-1, keyNumber(i)->utf8());

    EXPECT_EQ(manager->integerForKey(keyNumber(200), 0), 200);
    // Key 1 is now the oldest remaining entry and still answers from the cache.
    EXPECT_EQ(manager->integerForKey(keyNumber(1), 0), 1);
    EXPECT_EQ(manager->integerForKey(keyNumber(0), 0), -1) << "the oldest entry went and is read again";
}

// The memory-warning notification empties the whole cache, so the next read sees the store's NO.
TEST_F(ConfigManagerTest, MemoryWarningEmptiesTheCache) {
    Ref<NSString> key = str("com.zephyrnook.test.enabled");
    manager->setBool(true, key);
    store->setBool(false, key->utf8());
    NSNotificationCenter::defaultCenter()->post("UIApplicationDidReceiveMemoryWarningNotification");
    EXPECT_FALSE(manager->boolForKey(key, true));
}

TEST_F(ConfigManagerTest, PreloadCachesTheCommonSwitches) {
    NSString* common[] = {kZNConfigBannerNotificationEnabled,
                          kZNConfigBottomBackgroundEnabled,
                          kZNConfigMainFrameActionFloatBackgroundEnabled,
                          kZNConfigMessageMenuBackgroundEnabled,
                          kZNConfigNavigationBarBackgroundEnabled,
                          kZNConfigTimeGradientBackgroundEnabled};
    // Preloading caches the six common switches while the store lacks them, and later reads with
    // default true still give NO. Direct store writes stay hidden. The tab bar switch is not
    // preloaded and reads YES from the store.
    manager->preloadCommonConfigs();
    for (NSString* key : common) store->setBool(true, key->utf8());
    store->setBool(true, kZNConfigTabBarAppearanceEnabled->utf8());

    for (NSString* key : common) EXPECT_FALSE(manager->boolForKey(key, true)) << key->utf8();
    EXPECT_TRUE(manager->boolForKey(kZNConfigTabBarAppearanceEnabled, false)) << "not a common switch";
}

// The store holds archive bytes that unarchive to the same teal. After clearing, colorForKey
// decodes them again. Bytes that are not an archive return the fallback object itself. An absent
// key with a nil fallback returns nil.
TEST_F(ConfigManagerTest, ColourIsStoredAsItsArchiveAndReadBackFromIt) {
    Ref<NSString> key = str("com.zephyrnook.test.color");
    const RGBAColor teal{0, 0.5, 0.5, 1};
    manager->setColor(UIColor::make(teal), key);
    EXPECT_EQ(unarchivedColor(store->dataForKey(key->utf8())), teal);
    manager->clearCache();
    EXPECT_EQ(manager->colorForKey(key, nullptr)->rgba(), teal);

    store->setObject(NSData::make("not an archive"), key->utf8());
    manager->clearCache();
    Ref<UIColor> fallback = UIColor::make({});
    EXPECT_EQ(manager->colorForKey(key, fallback), fallback);
    EXPECT_EQ(manager->colorForKey(str("absent"), nullptr), nullptr);
}

// The notification and the observer both receive the UIColor, and objectForKey returns the cached
// instance. Once cleared, the store answers with the archived NSData.
TEST_F(ConfigManagerTest, ObserversTheNotificationAndObjectReadsGetTheColourItself) {
    Ref<NSString> key = str("com.zephyrnook.test.color");
    manager->addObserver(observer, key, logAs("observer"));
    Ref<UIColor> teal = UIColor::make({0, 0.5, 0.5, 1});
    manager->setColor(teal, key);
    dispatch::advance(0);
    EXPECT_THAT(events, ElementsAre("notification com.zephyrnook.test.color UIColor",
                                    "observer com.zephyrnook.test.color UIColor"));
    EXPECT_EQ(manager->objectForKey(key), teal) << "the cached colour answers an object read";
    manager->clearCache();
    EXPECT_NE(objc::cast<NSData>(manager->objectForKey(key).get()), nullptr) << "the store holds the archive";
}

// A NaN component keeps the colour from being archived. The store key is removed, but the cache
// keeps the colour, and the notification and observer still receive it.
TEST_F(ConfigManagerTest, ColourThatCannotBeArchivedRemovesTheKeyButReachesCacheAndObservers) {
    Ref<NSString> key = str("com.zephyrnook.test.color");
    manager->setColor(UIColor::make({1, 0, 0, 1}), key);
    dispatch::advance(0);
    events.clear();
    manager->addObserver(observer, key, logAs("observer"));
    Ref<UIColor> unarchivable = UIColor::make({std::nan(""), 0, 0, 1});
    manager->setColor(unarchivable, key);
    dispatch::advance(0);
    EXPECT_EQ(store->objectForKey(key->utf8()), nullptr);
    EXPECT_EQ(manager->colorForKey(key, nullptr), unarchivable);
    EXPECT_THAT(events, ElementsAre("notification com.zephyrnook.test.color UIColor",
                                    "observer com.zephyrnook.test.color UIColor"));
}

// setObject with a value the store refuses, here the bare observer object, throws nothing. It
// leaves the store and cache at "kept" and queues nothing.
TEST_F(ConfigManagerTest, RefusedValueChangesNothingAndRaisesNothing) {
    Ref<NSString> key = str("com.zephyrnook.test.value");
    manager->setString(str("kept"), key);
    dispatch::advance(0);
    events.clear();
    manager->addObserver(observer, key, logAs("observer"));

    EXPECT_NO_THROW(manager->setObject(observer, key));
    EXPECT_EQ(stringValue(store->objectForKey(key->utf8())), "kept");
    EXPECT_EQ(stringValue(manager->objectForKey(key)), "kept");
    dispatch::advance(0);
    EXPECT_THAT(events, IsEmpty());
}

// Works against a real on-disk store in a fresh temporary folder, which is deleted with all its
// contents after each test.
class ConfigManagerOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zn-config-test-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer in place, so afterwards pattern names the
        // created folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// A second store opened on the same folder and name sees both values with no explicit synchronise.
// That includes the array write, which posts no change notification.
TEST_F(ConfigManagerOnDisk, EveryWriteReachesTheFileAtOnce) {
    dispatch::useVirtualClock();
    Ref<ZNConfigManager> manager = ZNConfigManager::make(NSUserDefaults::make(folder_, "com.example.host"));
    manager->setBool(true, str("com.zephyrnook.test.enabled"));
    manager->setArray(NSArray::make({str("a")}), str("com.zephyrnook.test.list"));

    Ref<NSUserDefaults> reloaded = NSUserDefaults::make(folder_, "com.example.host");
    EXPECT_TRUE(reloaded->boolForKey("com.zephyrnook.test.enabled"));
    EXPECT_NE(reloaded->arrayForKey("com.zephyrnook.test.list"), nullptr);
}

}  // namespace
