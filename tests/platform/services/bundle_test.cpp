#include "platform/services/bundle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/foundation/foundation.h"

namespace {

using objc::Ref;

Ref<NSMutableDictionary> infoFor(const std::string& identifier, const std::string& version) {
    auto info = NSMutableDictionary::make();
    info->setObject(NSString::make(identifier), kCFBundleIdentifierKey);
    info->setObject(NSString::make(version), kCFBundleShortVersionStringKey);
    info->setObject(NSString::make(version + ".1"), kCFBundleVersionKey);
    info->setObject(NSString::make("Chat"), kCFBundleNameKey);
    info->setObject(NSString::make("Chat for you"), kCFBundleDisplayNameKey);
    return info;
}

TEST(MainBundle, IsEmptyUntilTheAppIsSetUp) {
    NSBundle* bundle = NSBundle::mainBundle();
    EXPECT_EQ(bundle->bundlePath(), "");
    EXPECT_EQ(bundle->infoDictionary()->count(), 0u);
    EXPECT_EQ(bundle->bundleIdentifier(), std::nullopt);
    EXPECT_EQ(bundle->objectForInfoDictionaryKey(kCFBundleVersionKey), nullptr);
}

TEST(MainBundle, ReadsBackWhatWasSetAndNotLaterChangesOfTheCallersDictionary) {
    auto info = infoFor("com.example.chat", "8.0");
    NSBundle::mainBundle()->setContents("/apps/Chat.app", info);
    info->setObject(NSString::make("changed"), kCFBundleIdentifierKey);

    NSBundle* bundle = NSBundle::mainBundle();
    EXPECT_EQ(bundle->bundlePath(), "/apps/Chat.app");
    EXPECT_EQ(bundle->bundleIdentifier(), "com.example.chat");
    EXPECT_EQ(stringValue(bundle->objectForInfoDictionaryKey(kCFBundleShortVersionStringKey)), "8.0");
    EXPECT_EQ(stringValue(bundle->objectForInfoDictionaryKey(kCFBundleVersionKey)), "8.0.1");
    EXPECT_EQ(stringValue(bundle->objectForInfoDictionaryKey(kCFBundleNameKey)), "Chat");
    EXPECT_EQ(stringValue(bundle->objectForInfoDictionaryKey(kCFBundleDisplayNameKey)), "Chat for you");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("NoSuchKey"), nullptr);
    EXPECT_EQ(bundle->infoDictionary()->count(), 5u);
}

TEST(MainBundle, AnIdentifierThatIsNoStringIsNone) {
    auto info = NSMutableDictionary::make();
    info->setObject(NSNumber::integer(42), kCFBundleIdentifierKey);
    NSBundle::mainBundle()->setContents("/apps/Odd.app", info);
    EXPECT_EQ(NSBundle::mainBundle()->bundleIdentifier(), std::nullopt);
    EXPECT_EQ(integerValueOf(NSBundle::mainBundle()->objectForInfoDictionaryKey(kCFBundleIdentifierKey)), 42);
}

TEST(MainBundle, AnswersThroughTheRuntime) {
    NSBundle::mainBundle()->setContents("/apps/Chat.app", infoFor("com.example.chat", "8.0"));
    objc::Class bundleClass = objc::getClass("NSBundle");
    ASSERT_TRUE(bundleClass);
    Ref<> bundle = objc::send<Ref<>()>(bundleClass, "mainBundle");
    ASSERT_EQ(bundle.get(), NSBundle::mainBundle());

    auto key = NSString::make("CFBundleShortVersionString");
    EXPECT_EQ(stringValue(objc::send<Ref<>(objc::id)>(bundle, "objectForInfoDictionaryKey:", key.get())),
              "8.0");
    EXPECT_EQ(stringValue(objc::send<Ref<>()>(bundle, "bundleIdentifier")), "com.example.chat");
    EXPECT_EQ(stringValue(objc::send<Ref<>()>(bundle, "bundlePath")), "/apps/Chat.app");
    EXPECT_TRUE(objc::cast<NSDictionary>(objc::send<Ref<>()>(bundle, "infoDictionary")));
}

TEST(MainBundle, ReadersSeeOneWholeSettingOrTheOther) {
    const auto first = infoFor("com.example.first", "1"), second = infoFor("com.example.second", "2");
    NSBundle::mainBundle()->setContents("/first", first);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            auto info = NSBundle::mainBundle()->infoDictionary();
            auto identifier = stringValue(info->objectForKey(kCFBundleIdentifierKey));
            auto version = stringValue(info->objectForKey(kCFBundleShortVersionStringKey));
            if (identifier != (version == "1" ? "com.example.first" : "com.example.second")) ++torn;
        }
    });
    for (int i = 0; i < 2000; ++i)
        NSBundle::mainBundle()->setContents(i % 2 ? "/first" : "/second", i % 2 ? first : second);
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
