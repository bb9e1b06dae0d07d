// The host's trial features forced on by their switches, installed a second after load.
#include <gmock/gmock.h>

#include <vector>

#include "appearance_fixture.h"
#include "host/chat_screen.h"
#include "host/share_confirm_sheet.h"
#include "platform/foundation/nslog.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_pickers.h"

namespace {

using appearance_testing::HostWithModule;

// One forced answer names the host class and selector that are hooked, whether the selector is a
// class method, and the defaults key whose switch makes it answer YES.
struct Answer {
    const char* className;
    const char* selector;
    bool classMethod;
    const char* key;
};

// Several rows can share a key: all six WCMomentsPageContext comment answers follow
// momentsImageComment. The row order matters to the exception test below.
const Answer kAnswers[] = {
    {"WXGRoamBackupPackageService", "isOpenNewBackup", false, "com.zephyrnook.localBackup.enabled"},
    {"AffStarManager", "isOpenStarSwitch", false, "com.zephyrnook.miniAppFloatingWindow.enabled"},
    {"SettingUtil", "isOverSeaUser", true, "com.zephyrnook.overSeaUser.enabled"},
    {"HDImageExpireUtils", "isExptCleanOriginMsgOpened", true, "com.zephyrnook.cleanOrigMsg.enabled"},
    {"ChatBoxConfigurationMgr", "isSingleChatBoxEnable", false, "com.zephyrnook.singleChatBox.enabled"},
    {"ImageMessageUtils", "isOpenLiveMsgUpload", true, "com.zephyrnook.livePhoto.enabled"},
    {"VoiceRecordView", "isNewButtonStyle", true, "com.zephyrnook.voiceRecordView.enabled"},
    {"WCMomentsPageContext", "supportCommentImagePost", false, "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentImageBrowse", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentEmoticonPost", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentEmoticonBrowse", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentEmoticonOrImagePost", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentEmoticonOrImageBrowse", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"MMGrowTextViewExtConfig", "enableDictation", false, "com.zephyrnook.dictation.enabled"},
    {"ContactUtils", "getDeleteContactKeepChatHistoryOpenSwitch", true,
     "com.zephyrnook.deleteUserKeepHistory.enabled"},
    {"ContactUtils", "getChatRoomNotificationCloseOptimizationOpenSwitch", true,
     "com.zephyrnook.chatRoomNotificationOptimization.enabled"},
    {"MainSessionMgr", "isAggregationEnable", false, "com.zephyrnook.aggregation.enabled"},
    {"SettingNotificationMgr", "isApnsContentNewSettingUI", true, "com.zephyrnook.apnsHeadImg.enabled"},
};

// Class methods are sent to the class object. Instance methods are sent to a freshly created
// instance.
objc::Ref<> receiverOf(const Answer& a) {
    objc::Class cls = objc::getClass(a.className);
    return a.classMethod ? objc::Ref<>(cls) : cls->createInstance();
}

// This returns the BOOL the selector answers, which is either the host's own value or the forced
// YES.
bool ask(const Answer& a) {
    return objc::send<bool>(receiverOf(a).get(), a.selector);
}

class FeatureSwitches : public HostWithModule {};

TEST_F(FeatureSwitches, EachAnswerIsTheHostsWhileOffAndYesWhileOn) {
    start();
    // The switch is read on every call, so one installed hook gives the host's value while off and
    // YES once on.
    for (const Answer& a : kAnswers) {
        SCOPED_TRACE(a.selector);
        set(a.key, false);
        EXPECT_FALSE(ask(a)) << "the host's own answer";
        set(a.key, true);
        EXPECT_TRUE(ask(a));
    }
}

TEST_F(FeatureSwitches, NothingIsForcedBeforeTheSecondAfterLoad) {
    // With false as the third argument, no answer is forced until the clock reaches one second
    // after load, as the 0.9 and 0.1 steps below show.
    start({}, "8.0.56", false);
    for (const Answer& a : kAnswers) set(a.key, true);
    // At 0.9 s nothing is installed yet, so every switch being on still gives the host's answers.
    dispatch::advance(0.9);
    for (const Answer& a : kAnswers) EXPECT_FALSE(ask(a)) << a.selector;
    // 0.9 + 0.1 reaches the one-second mark, where the hooks go in and every answer turns YES.
    dispatch::advance(0.1);
    for (const Answer& a : kAnswers) EXPECT_TRUE(ask(a)) << a.selector;
}

TEST_F(FeatureSwitches, TheOtherAnswersFollowTheirSwitches) {
    start();
    // These two answers are not in the table. enableFlag returns an integer, and the preview check
    // takes a file name.
    auto media = objc::getClass("MsgMediaGroupMgr")->createInstance();
    auto files = objc::getClass("ChatFileTransferMgr")->createInstance();
    auto preview = [&](const char* name) {
        return objc::send<bool(objc::id)>(files.get(),
                                          "isFileSupportOnlinePreview:", NSString::make(name).get());
    };
    // enableFlag is 0 from the host and 2 once imageStack is on.
    EXPECT_EQ(objc::send<long>(media.get(), "enableFlag"), 0);
    EXPECT_FALSE(preview("相册.zip"));
    // The host refuses the zip on its own, while the pdf is already YES before any switch.
    EXPECT_TRUE(preview("合同.pdf")) << "the host previews documents itself";
    set("com.zephyrnook.imageStack.enabled", true);
    set("com.zephyrnook.zipOnlinePreview.enabled", true);
    EXPECT_EQ(objc::send<long>(media.get(), "enableFlag"), 2);
    EXPECT_TRUE(preview("相册.zip"));
}

TEST_F(FeatureSwitches, DictationIsSetOnWhateverTheHostAsksWhileTheSwitchIsOn) {
    start();
    auto config = objc::getClass("MMGrowTextViewExtConfig")->createInstance();
    // The value is written through the setter under whatever switch state holds at the time. The
    // switch is then turned off, so the getter returns what was stored rather than the forced YES.
    auto setAndRead = [&](bool asked) {
        objc::send<void(bool)>(config.get(), "setEnableDictation:", asked);
        set("com.zephyrnook.dictation.enabled", false);  // read the host's own record
        bool stored = objc::send<bool>(config.get(), "enableDictation");
        return stored;
    };
    // While the switch is off, the setter stores exactly what it is given.
    EXPECT_FALSE(setAndRead(false));
    EXPECT_TRUE(setAndRead(true));
    set("com.zephyrnook.dictation.enabled", true);
    // The switch is on at the write, so NO is stored as YES and then read back with the switch
    // off.
    EXPECT_TRUE(setAndRead(false)) << "NO passed on as YES";
}

using BackupAnswer = bool (*)(objc::Object*, objc::SEL);

TEST_F(FeatureSwitches, AHostWhoseBackupServiceLacksTheMethodGetsEverythingElse) {
    // The host is built with the service class but without its isOpenNewBackup method.
    start({.selectors = {{"WXGRoamBackupPackageService", "isOpenNewBackup"}}});
    for (const Answer& a : kAnswers) set(a.key, true);
    for (const Answer& a : kAnswers) {
        // Every other answer is still forced, so one missing method does not stop the remaining
        // hooks.
        if (std::string_view(a.className) != "WXGRoamBackupPackageService") {
            EXPECT_TRUE(ask(a)) << a.selector;
        }
    }
    auto service = objc::getClass("WXGRoamBackupPackageService")->createInstance();
    EXPECT_FALSE(objc::respondsToSelector(service.get(), objc::sel("isOpenNewBackup"))) << "nothing attached";
    // The replacement function is exported as hook_isOpenNewBackup. RTLD_DEFAULT searches every
    // loaded image for it.
    auto exported = reinterpret_cast<BackupAnswer>(dlsym(RTLD_DEFAULT, "hook_isOpenNewBackup"));
    ASSERT_NE(exported, nullptr);
    EXPECT_FALSE(exported(service.get(), objc::sel("isOpenNewBackup"))) << "an empty slot answers NO";
}

TEST_F(FeatureSwitches, AHostWithoutTheBackupServiceGetsEverythingElse) {
    // Both classes are absent, so every row naming either one is skipped.
    start({.classes = {"WXGRoamBackupPackageService", "SettingUtil"}});
    for (const Answer& a : kAnswers) {
        std::string_view cls = a.className;
        if (cls == "WXGRoamBackupPackageService" || cls == "SettingUtil") continue;
        set(a.key, true);
        EXPECT_TRUE(ask(a)) << a.selector;
    }
}

TEST_F(FeatureSwitches, AnExceptionMidwayKeepsTheEarlierHooksAndLogsOnce) {
    start({}, "8.0.56", false);
    std::vector<std::string> lines;
    // Log lines are captured so the test can count the error reports.
    setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    // The observer throws when ChatBoxConfigurationMgr's hook is reported, which aborts
    // installation partway through the table.
    objc::setHookObserver([](const objc::HookEvent& e) {
        if (e.className == "ChatBoxConfigurationMgr")
            objc::raise("NSInternalInconsistencyException", "refused");
    });
    for (const Answer& a : kAnswers) set(a.key, true);
    dispatch::advance(1.0);
    // The observer and sink are cleared so neither outlives this test.
    objc::setHookObserver({});
    setLogSink({});
    // The framework reports a hook once it is in place: the refused report ends the run after that hook.
    bool before = true;
    // Rows up to and including ChatBoxConfigurationMgr answer YES and every later row answers NO,
    // following the table's order.
    for (const Answer& a : kAnswers) {
        EXPECT_EQ(ask(a), before) << a.selector;
        if (std::string_view(a.className) == "ChatBoxConfigurationMgr") before = false;
    }
    // The exception is caught at one place and logged once, with the BetaFeaturesHooks prefix.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::StartsWith("[Zephyrnook] BetaFeaturesHooks initialization error: "));
}

// ---- dropping images into a chat

class ImageDrops : public HostWithModule {
protected:
    // This makes n blank 40 × 30 images to drop into the chat.
    std::vector<objc::Ref<UIImage>> photos(int n) {
        std::vector<objc::Ref<UIImage>> all;
        for (int i = 0; i < n; ++i) all.push_back(UIImage::make({40, 30}));
        return all;
    }
};

TEST_F(ImageDrops, DroppedImagesGoToTheHostsConfirmationSheet) {
    start();
    set("com.zephyrnook.dragDropImages.enabled", true);
    auto chat = app_->openChat("wxid_chen02");
    ASSERT_TRUE(uikit::testing::dropImages(chat->view().get(), photos(2)));
    auto* sheet = host::SharePreConfirmSheetView::showingOver(chat.get());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "是否发送以下图片?");
    EXPECT_EQ(sheet->messages()->count(), 2u);
    // The sheet lists one message per dropped image, and the chat screen itself is its delegate.
    EXPECT_EQ(sheet->delegate().get(), chat.get());
}

TEST_F(ImageDrops, ConfirmingSendsTheDroppedImagesIntoTheChatAndCancellingSendsNothing) {
    struct Case {
        bool send;
        std::size_t sent;
    };
    start();
    set("com.zephyrnook.dragDropImages.enabled", true);
    auto chat = app_->openChat("wxid_chen02");
    // Cancel runs first, then send with three images, on the same open screen. Counts are taken at
    // the start of each pass, so each pass is measured against its own baseline.
    for (const Case& c : {Case{false, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.send ? "send" : "cancel");
        const std::size_t before = app_->messageManager().messages("wxid_chen02").size();
        const std::size_t shown = chat->nodes().size();
        ASSERT_TRUE(uikit::testing::dropImages(chat->view().get(), photos(3)));
        auto* sheet = host::SharePreConfirmSheetView::showingOver(chat.get());
        ASSERT_NE(sheet, nullptr);
        uikit::testing::tap(c.send ? sheet->sendButton() : sheet->cancelButton());
        EXPECT_EQ(host::SharePreConfirmSheetView::showingOver(chat.get()), nullptr)
            << "either button closes it";
        const auto messages = app_->messageManager().messages("wxid_chen02");
        ASSERT_EQ(messages.size(), before + c.sent);
        for (std::size_t i = before; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i]->type, host::messageType::picture);
            EXPECT_EQ(stringValue(messages[i]->fromUser), app_->userName()) << "sent by the user";
        }
        // advance(0) runs queued work so the chat's nodes catch up before they are counted.
        dispatch::advance(0);
        EXPECT_EQ(chat->nodes().size(), shown + c.sent) << "the chat screen shows what was sent";
    }
}

TEST_F(ImageDrops, AScreenLoadedWhileTheSwitchWasOffTakesNoDrops) {
    start();
    auto before = app_->openChat("wxid_chen02");
    set("com.zephyrnook.dragDropImages.enabled", true);
    // The drop interaction is added as a screen loads, so a screen opened before the switch keeps
    // none after it turns on.
    EXPECT_TRUE(before->view()->interactions().empty()) << "no drop interaction on it";
    app_->closeChat(before.get());
    auto next = app_->openChat("wxid_zhao03");
    EXPECT_TRUE(uikit::testing::dropImages(next->view().get(), photos(1)));
    EXPECT_NE(host::SharePreConfirmSheetView::showingOver(next.get()), nullptr);
}

TEST_F(ImageDrops, NothingLoadableOrNoMessageShowsNoSheet) {
    // The host lacks ChatMessageLogic's GetMessageFromImage:, so dropped images yield no messages.
    start({.selectors = {{"ChatMessageLogic", "GetMessageFromImage:"}}});
    set("com.zephyrnook.dragDropImages.enabled", true);
    auto chat = app_->openChat("wxid_chen02");
    // A drop holding only a string has nothing to load as an image and is refused.
    EXPECT_FALSE(uikit::testing::drop(chat->view().get(), {NSString::make("只是文字")})) << "no images in it";
    uikit::testing::dropImages(chat->view().get(), photos(2));
    EXPECT_EQ(host::SharePreConfirmSheetView::showingOver(chat.get()), nullptr)
        << "the host made no messages";
}

TEST_F(ImageDrops, AHostWithoutTheSheetKeepsTheDrop) {
    // Without SharePreConfirmSheetView the drop is still accepted, but no sheet is added to the
    // chat's view.
    start({.classes = {"SharePreConfirmSheetView"}});
    set("com.zephyrnook.dragDropImages.enabled", true);
    auto chat = app_->openChat("wxid_chen02");
    EXPECT_TRUE(uikit::testing::dropImages(chat->view().get(), photos(1)));
    for (const auto& sub : chat->view()->subviews())
        EXPECT_NE(objc::className(sub.get()), "SharePreConfirmSheetView");
}

}  // namespace
