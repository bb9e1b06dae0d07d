#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/defaults/user_defaults.h"
#include "platform/device/device_clock.h"
#include "platform/dispatch/clock.h"
#include "platform/formats/property_list.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nslog.h"
#include "tests/platform/defaults/preferences_folder.h"
#include "tests/platform/files/file_size_limit.h"
#include "tests/platform/formats/typed_text.h"

using formats::testing::typedText;
using objc::Ref;

namespace {

Ref<> str(const char* text) {
    return NSString::make(text);
}

class UserDefaultsFile : public defaults::testing::PreferencesFolder {
protected:
    void SetUp() override {
        PreferencesFolder::SetUp();
        setLogSink([this](std::string_view line) {
            std::lock_guard guard(logLock_);
            log_ += std::string(line) + "\n";
        });
    }
    void TearDown() override {
        setLogSink({});
        PreferencesFolder::TearDown();
    }

    Ref<NSUserDefaults> open() const { return NSUserDefaults::make(folder_, kBundleIdentifier); }

    std::string log() {
        std::lock_guard guard(logLock_);
        return log_;
    }

private:
    std::mutex logLock_;
    std::string log_;
};

TEST_F(UserDefaultsFile, SurvivesARestart) {
    Ref<> settings = NSDictionary::make({{str("list"), NSArray::make({str("a"), NSNumber::real(0.5)})},
                                         {str("when"), NSDate::withTimeIntervalSince1970(1700000000)},
                                         {str("blob"), NSData::make("\x01\x02")}});
    {
        Ref<NSUserDefaults> store = open();
        store->registerDefaults(NSDictionary::make({{str("registered"), NSNumber::boolean(true)}}));
        store->setBool(true, "enabled");
        store->setInteger(-3, "count");
        store->setDouble(2.25, "ratio");
        store->setObject(str("名字"), "name");
        store->setObject(settings, "settings");
        ASSERT_TRUE(store->synchronize());
    }
    EXPECT_TRUE(contentsOf(file_).starts_with("bplist00")) << "a binary property list";

    Ref<NSUserDefaults> restarted = open();
    EXPECT_TRUE(restarted->boolForKey("enabled"));
    EXPECT_EQ(typedText(restarted->objectForKey("count")), "int:-3");
    EXPECT_EQ(restarted->doubleForKey("ratio"), 2.25);
    EXPECT_EQ(stringValue(restarted->objectForKey("name")), "名字");
    EXPECT_EQ(typedText(restarted->objectForKey("settings")), typedText(settings));
    EXPECT_EQ(restarted->objectForKey("registered"), nullptr) << "the registration domain is never written";
}

TEST_F(UserDefaultsFile, WritesOnlyOnSynchronize) {
    Ref<NSUserDefaults> store = open();
    store->setBool(true, "enabled");
    EXPECT_FALSE(std::filesystem::exists(file_));
    ASSERT_TRUE(store->synchronize());
    store->removeObjectForKey("enabled");
    EXPECT_TRUE(open()->boolForKey("enabled"));
    ASSERT_TRUE(store->synchronize());
    EXPECT_FALSE(open()->boolForKey("enabled"));
}

TEST_F(UserDefaultsFile, KeepsAnUnreadableStoreAsideAndStartsEmpty) {
    std::string binary = formats::writePropertyList(NSDictionary::make({{str("k"), str("v")}}),
                                                    formats::PropertyListFormat::binary)
                             .value;
    const std::string unreadable[] = {
        "not a property list",
        binary.substr(0, binary.size() - 3),
        formats::writePropertyList(NSArray::make({str("k")}), formats::PropertyListFormat::xml).value,
    };
    for (const std::string& contents : unreadable) {
        std::filesystem::remove_all(folder_);
        writeStoreFile(contents);

        Ref<NSUserDefaults> store = open();
        EXPECT_EQ(store->objectForKey("k"), nullptr);
        std::vector<std::string> names = filesInFolder();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with(file_.filename().string() + ".corrupt-")) << names[0];
        EXPECT_EQ(contentsOf(folder_ / names[0]), contents) << "kept as it was";
        EXPECT_NE(log().find("moved to " + (folder_ / names[0]).string()), std::string::npos) << log();

        store->setBool(true, "fresh");
        ASSERT_TRUE(store->synchronize());
        EXPECT_TRUE(open()->boolForKey("fresh"));
        EXPECT_EQ(filesInFolder().size(), 2u) << "the new store beside the old one";
    }
}

// The name kept aside carries the device's time in UTC, whatever zone the device is in.
TEST_F(UserDefaultsFile, TheStoreKeptAsideIsNamedByTheDeviceClock) {
    dispatch::useVirtualClock();
    device::setTimeZone("America/New_York");
    device::setNow(1767571199.9);  // 2026-01-04 23:59:59.9 UTC
    writeStoreFile("bad");
    open();
    EXPECT_EQ(filesInFolder(),
              std::vector<std::string>{file_.filename().string() + ".corrupt-20260104T235959Z"});
}

TEST_F(UserDefaultsFile, ASecondBadStoreDoesNotReplaceTheFirstOneKeptAside) {
    writeStoreFile("first");
    open();
    writeStoreFile("second");
    open();
    std::vector<std::string> contents;
    for (const std::string& name : filesInFolder()) contents.push_back(contentsOf(folder_ / name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

using files::testing::FileSizeLimit;  // the disk fills up halfway through the write

TEST_F(UserDefaultsFile, AFailedWriteKeepsTheOldFileAndReportsFailure) {
    Ref<NSUserDefaults> store = open();
    store->setObject(str("old"), "name");
    ASSERT_TRUE(store->synchronize());
    std::string before = contentsOf(file_);

    constexpr std::size_t kLarge = 64 * 1024;
    store->setObject(NSData::make(std::string(kLarge, 'x')), "large");
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(store->synchronize());
    }
    EXPECT_NE(log().find("cannot write " + file_.string() + ": File too large"), std::string::npos) << log();
    EXPECT_EQ(contentsOf(file_), before);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{file_.filename().string()})
        << "no temporary file left";

    EXPECT_TRUE(store->synchronize()) << "the next synchronize writes what the failed one could not";
    Ref<NSData> large = open()->dataForKey("large");
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->length(), kLarge);
}

TEST_F(UserDefaultsFile, ReadersSeeWholeValuesWhileAnotherThreadWritesAndSaves) {
    Ref<NSUserDefaults> store = open();
    auto pair = [](long long n) {
        return NSDictionary::make({{str("x"), NSNumber::integer(n)}, {str("y"), NSNumber::integer(n)}});
    };
    store->setObject(pair(0), "pair");

    std::atomic<bool> writing{true};
    std::atomic<int> torn{0}, wentBack{0}, failedSaves{0};
    auto read = [&] {
        long long lastCounter = 0;
        while (writing.load()) {
            Ref<NSDictionary> seen = store->dictionaryForKey("pair");
            if (!seen || integerValueOf(seen->objectForKey("x")) != integerValueOf(seen->objectForKey("y")))
                ++torn;
            long long counter = store->integerForKey("counter");
            if (counter < lastCounter) ++wentBack;
            lastCounter = counter;
        }
    };
    auto save = [&] {
        while (writing.load())
            if (!store->synchronize()) ++failedSaves;
    };
    std::vector<std::thread> threads;
    threads.emplace_back(read);
    threads.emplace_back(read);
    threads.emplace_back(save);

    constexpr int kWrites = 1000;
    for (int n = 1; n <= kWrites; ++n) {
        store->setObject(pair(n), "pair");
        store->setInteger(n, "counter");
    }
    writing = false;
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(wentBack.load(), 0);
    EXPECT_EQ(failedSaves.load(), 0);
    ASSERT_TRUE(store->synchronize());
    Ref<NSUserDefaults> restarted = open();
    EXPECT_EQ(typedText(restarted->objectForKey("pair")), typedText(pair(kWrites)));
    EXPECT_EQ(restarted->integerForKey("counter"), kWrites);
}

TEST_F(UserDefaultsFile, TheStandardStoreLivesWhereTheAppSaysAndStaysTheSame) {
    ASSERT_TRUE(NSUserDefaults::setStandardLocation(folder_, kBundleIdentifier));
    NSUserDefaults* standard = NSUserDefaults::standardUserDefaults();
    EXPECT_EQ(NSUserDefaults::standardUserDefaults(), standard);
    EXPECT_FALSE(NSUserDefaults::setStandardLocation(sandbox_ / "elsewhere", "other"))
        << "too late to move it";

    standard->setBool(true, "enabled");
    ASSERT_TRUE(standard->synchronize());
    EXPECT_TRUE(open()->boolForKey("enabled"));
}

}  // namespace
