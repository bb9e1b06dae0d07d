// The module loaded into the stand-in host the way the injection framework loads it: dlopen, whose load-time
// constructor runs the installer table.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"

namespace {

namespace fs = std::filesystem;

class ModuleInHost : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::temp_directory_path() / ("zn-load-" + std::to_string(getpid()));
        description_ = host::standardDescription();
        description_.home = home_.string();
    }
    void TearDown() override { fs::remove_all(home_); }

    void startHostAndLoadModule() {
        app_ = std::make_unique<host::Host>(description_);
        module_ = dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(module_, nullptr) << dlerror();
    }
    NSUserDefaults* defaults() { return NSUserDefaults::standardUserDefaults(); }

    fs::path home_;
    host::Description description_;
    std::unique_ptr<host::Host> app_;
    void* module_ = nullptr;
};

const char* const kShowIn[] = {"com.zephyrnook.attachmentLayout.showInPrivate",
                               "com.zephyrnook.attachmentLayout.showInGroup",
                               "com.zephyrnook.attachmentLayout.showInOfficial"};

TEST_F(ModuleInHost, FirstStartWritesTheAttachmentSwitchesOnAndSavesThem) {
    startHostAndLoadModule();
    for (const char* key : kShowIn) EXPECT_TRUE(defaults()->boolForKey(key)) << key;

    // Saved to disk by the installer itself: a fresh store on the same file reads them back.
    auto reread =
        NSUserDefaults::make(fs::path(home_) / "Library" / "Preferences", description_.bundleIdentifier);
    for (const char* key : kShowIn) EXPECT_TRUE(reread->boolForKey(key)) << key;
}

TEST_F(ModuleInHost, ALaterStartKeepsASwitchTheUserTurnedOff) {
    app_ = std::make_unique<host::Host>(description_);
    defaults()->setBool(false, kShowIn[1]);
    module_ = dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    EXPECT_TRUE(defaults()->boolForKey(kShowIn[0]));
    EXPECT_FALSE(defaults()->boolForKey(kShowIn[1]));
    EXPECT_TRUE(defaults()->objectForKey(kShowIn[1])) << "still set, to NO";
}

TEST_F(ModuleInHost, HeadImageURLsAreRecordedAsTheHostRevealsThem) {
    startHostAndLoadModule();
    const std::string friendName = description_.contacts.front().userName;
    auto screen = app_->openChat(friendName);
    EXPECT_EQ(stringValue(defaults()->objectForKey("com.zephyrnook.chat.avatar.url")),
              description_.contacts.front().headImageUrl);

    objc::Class helper = objc::getClass("CSUserInfoHelper");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(stringValue(objc::send<objc::Ref<>()>(helper, "getUserWXID")), app_->userName());
    EXPECT_EQ(stringValue(objc::send<objc::Ref<>()>(helper, "getUserAvatarURL")),
              description_.account.headImageUrl);
}

TEST_F(ModuleInHost, AnEmptySelfHeadImageKeepsTheURLStoredEarlier) {
    description_.account.headImageUrl = "";
    startHostAndLoadModule();
    defaults()->setObject(NSString::make("https://img.example.com/earlier"),
                          "com.zephyrnook.user.avatar.url");
    objc::Ref<> manager = objc::getClass("CContactMgr")->createInstance();
    objc::send<objc::Ref<>()>(manager, "getSelfContact");
    EXPECT_EQ(stringValue(defaults()->objectForKey("com.zephyrnook.user.avatar.url")),
              "https://img.example.com/earlier");
}

TEST_F(ModuleInHost, AHostMissingClassesStillGetsEveryOtherRow) {
    description_.leftOut.classes = {"CContactMgr"};
    description_.leftOut.selectors = {{"BaseMsgContentViewController", "viewWillAppear:"}};
    startHostAndLoadModule();
    for (const char* key : kShowIn) EXPECT_TRUE(defaults()->boolForKey(key)) << key;
    EXPECT_TRUE(objc::instancesRespondToSelector(objc::getClass("BaseMsgContentViewController"),
                                                 objc::sel("getChatContactInfo")));
    auto screen = app_->openChat(description_.contacts.front().userName);  // viewDidLoad's hook still works
    EXPECT_TRUE(defaults()->objectForKey("com.zephyrnook.chat.avatar.url"));
    EXPECT_EQ(stringValue(objc::send<objc::Ref<>()>(objc::getClass("CSUserInfoHelper"), "getUserNickname")),
              "微信用户")
        << "no contact manager: the helper falls back";
}

// A release whose method takes or gives other types than the module's hook: that hook is reported and left
// off, and every other row still installs.
TEST(ModuleInAnotherRelease, AMethodOfOtherTypesIsLeftAloneWhileTheOtherHooksInstall) {
    auto selfContactAsNumber = +[](objc::Object*, objc::SEL) -> long { return 42; };
    auto addMsg = +[](objc::Object*, objc::SEL, objc::Object*, objc::Object*) {};
    objc::Class contacts = objc::ClassBuilder<objc::Object>("CContactMgr", objc::rootClass())
                               .method("getSelfContact", selfContactAsNumber)
                               .get();
    objc::ClassBuilder<objc::Object>("CMessageMgr", objc::rootClass())
        .method("AsyncOnAddMsg:MsgWrap:", addMsg);

    std::map<std::string, objc::HookEvent::Outcome> outcomes;
    objc::setHookObserver([&](const objc::HookEvent& e) {
        outcomes[std::string(e.className) + " " + std::string(e.selector)] = e.outcome;
    });
    void* module = dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL);
    objc::setHookObserver(nullptr);
    ASSERT_NE(module, nullptr) << dlerror();

    EXPECT_EQ(outcomes.at("CContactMgr getSelfContact"), objc::HookEvent::Outcome::typesDiffer);
    EXPECT_EQ(outcomes.at("CMessageMgr AsyncOnAddMsg:MsgWrap:"), objc::HookEvent::Outcome::installed)
        << "a later row ran";
    EXPECT_EQ(objc::send<long()>(objc::make<objc::Object>(contacts), "getSelfContact"), 42)
        << "the host's method is its own";
}

}  // namespace
