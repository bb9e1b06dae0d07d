// The module loaded into the stand-in host the way the injection framework loads it: dlopen, whose load-time
// constructor runs the installer table.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
