// The shared object's exported key constants, as a host that links against them sees them.
#include <dlfcn.h>
#include <stdio.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/files/sandbox_home.h"
#include "platform/foundation/nsstring.h"

namespace {

using ::testing::ContainerEq;

// Pairs an exported symbol name with the string that the symbol's NSString must hold once the
// module is loaded.
struct ExportedKey {
    const char* constant;
    const char* key;
};

// Every exported constant and the user-defaults key it holds.
const ExportedKey kExportedKeys[] = {
    {"kZNConfigStepCountEnabled", "com.zephyrnook.stepCount.enabled"},
    {"kZNConfigStepCountValue", "com.zephyrnook.stepCount.value"},
    {"kZNConfigKeepAliveEnabled", "com.zephyrnook.keepAlive.enabled"},
    {"kZNConfigTripleTapScreenshotEnabled", "com.zephyrnook.tripleTapScreenshot.enabled"},
    {"kZNConfigFullScreenBackGestureEnabled", "com.zephyrnook.fullScreenBackGesture.enabled"},
    {"kZNConfigTouchTrailEnabled", "com.zephyrnook.touchTrail.enabled"},
    {"kZNConfigTouchTrailOnlyWhenRecording", "com.zephyrnook.touchTrail.onlyWhenRecording"},
    {"kZNConfigTouchTrailDisplayState", "com.zephyrnook.touchTrail.displayState"},
    {"kZNConfigTouchTrailBorderEnabled", "com.zephyrnook.touchTrail.border.enabled"},
    {"kZNConfigTouchTrailCustomImageEnabled", "com.zephyrnook.touchTrail.customImage.enabled"},
    {"kZNConfigTouchTrailTailEnabled", "com.zephyrnook.touchTrail.tail.enabled"},
    {"kZNConfigTouchTrailSize", "com.zephyrnook.touchTrail.size"},
    {"kZNConfigTouchTrailColorRed", "com.zephyrnook.touchTrail.color.red"},
    {"kZNConfigTouchTrailColorGreen", "com.zephyrnook.touchTrail.color.green"},
    {"kZNConfigTouchTrailColorBlue", "com.zephyrnook.touchTrail.color.blue"},
    {"kZNConfigTouchTrailColorAlpha", "com.zephyrnook.touchTrail.color.alpha"},
    {"kZNConfigTouchTrailBorderColorRed", "com.zephyrnook.touchTrail.border.color.red"},
    {"kZNConfigTouchTrailBorderColorGreen", "com.zephyrnook.touchTrail.border.color.green"},
    {"kZNConfigTouchTrailBorderColorBlue", "com.zephyrnook.touchTrail.border.color.blue"},
    {"kZNConfigTouchTrailBorderColorAlpha", "com.zephyrnook.touchTrail.border.color.alpha"},
    {"kZNConfigTouchTrailBorderWidth", "com.zephyrnook.touchTrail.border.width"},
    {"kZNConfigTouchTrailCustomImageCornerRadius", "com.zephyrnook.touchTrail.customImage.cornerRadius"},
    {"kZNConfigTouchTrailTailDensity", "com.zephyrnook.touchTrail.tail.density"},
    {"kZNConfigTouchTrailTailDuration", "com.zephyrnook.touchTrail.tail.duration"},
    {"kZNConfigTouchTrailCustomImagePath", "com.zephyrnook.touchTrail.customImage.path"},
    {"kZNConfigPreventRevokeEnabled", "com.zephyrnook.preventRevoke.enabled"},
    {"kZNConfigLeftSwipeEnabled", "com.zephyrnook.leftSwipe.enabled"},
    {"kZNConfigRightSwipeEnabled", "com.zephyrnook.rightSwipe.enabled"},
    {"kZNConfigLeftSwipeMyMessageAction", "com.zephyrnook.leftSwipeMyMessage.action"},
    {"kZNConfigLeftSwipeTheirMessageAction", "com.zephyrnook.leftSwipeTheirMessage.action"},
    {"kZNConfigRightSwipeMyMessageAction", "com.zephyrnook.rightSwipeMyMessage.action"},
    {"kZNConfigRightSwipeTheirMessageAction", "com.zephyrnook.rightSwipeTheirMessage.action"},
    {"kZNConfigTapReferJumpEnabled", "com.zephyrnook.tapReferJump.enabled"},
    {"kZNConfigReplyWithMentionEnabled", "com.zephyrnook.replyWithMention.enabled"},
    {"kZNConfigMessageIgnoreEnabled", "com.zephyrnook.messageIgnore.enabled"},
    {"kZNConfigMessageTimeEnabled", "com.zephyrnook.messageTime.enabled"},
    {"kZNConfigMessageTimeShowBelowAvatar", "com.zephyrnook.messageTime.showBelowAvatar"},
    {"kZNConfigMessageTimeBoldFont", "com.zephyrnook.messageTime.boldFont"},
    {"kZNConfigMessageTimeShowYear", "com.zephyrnook.messageTime.showYear"},
    {"kZNConfigMessageTimeShowMonth", "com.zephyrnook.messageTime.showMonth"},
    {"kZNConfigMessageTimeShowDay", "com.zephyrnook.messageTime.showDay"},
    {"kZNConfigMessageTimeShowHour", "com.zephyrnook.messageTime.showHour"},
    {"kZNConfigMessageTimeShowMinute", "com.zephyrnook.messageTime.showMinute"},
    {"kZNConfigMessageTimeShowSecond", "com.zephyrnook.messageTime.showSecond"},
    {"kZNConfigMessageTimeFontSize", "com.zephyrnook.messageTime.fontSize"},
    {"kZNConfigMessageTimeCornerRadius", "com.zephyrnook.messageTime.cornerRadius"},
    {"kZNConfigMessageTimeTextAlpha", "com.zephyrnook.messageTime.textAlpha"},
    {"kZNConfigMessageTimeBackgroundAlpha", "com.zephyrnook.messageTime.backgroundAlpha"},
    {"kZNConfigMessageTimeTextColor", "com.zephyrnook.messageTime.textColor"},
    {"kZNConfigMessageTimeBackgroundColor", "com.zephyrnook.messageTime.backgroundColor"},
    {"kZNConfigAvatarRoundEnabled", "com.zephyrnook.avatar.round.enabled"},
    {"kZNConfigAvatarRotateEnabled", "com.zephyrnook.avatar.rotate.enabled"},
    {"kZNConfigAvatarHideSelfPrivate", "com.zephyrnook.avatar.hideSelfPrivate"},
    {"kZNConfigAvatarHideOtherPrivate", "com.zephyrnook.avatar.hideOtherPrivate"},
    {"kZNConfigAvatarHideSelfGroup", "com.zephyrnook.avatar.hideSelfGroup"},
    {"kZNConfigAvatarHideOtherGroup", "com.zephyrnook.avatar.hideOtherGroup"},
    {"kZNConfigAvatarCornerRadius", "com.zephyrnook.avatar.cornerRadius"},
    {"kZNConfigAvatarRotateSpeed", "com.zephyrnook.avatar.rotate.speed"},
    {"kZNConfigTimeLineMessageTailEnabled", "com.zephyrnook.timeLineMessageTail.enabled"},
    {"kZNConfigTimeLineMessageTailText", "com.zephyrnook.timeLineMessageTail.text"},
    {"kZNConfigLongPressPreviewEnabled", "com.zephyrnook.longPressPreview.enabled"},
    {"kZNConfigCustomFontEnabled", "com.zephyrnook.customFont.enabled"},
    {"kZNConfigCustomFontPath", "com.zephyrnook.customFont.path"},
    {"kZNConfigCustomFontName", "com.zephyrnook.customFont.name"},
    {"kZNConfigLocalBackupEnabled", "com.zephyrnook.localBackup.enabled"},
    {"kZNConfigDragDropImagesEnabled", "com.zephyrnook.dragDropImages.enabled"},
    {"kZNConfigOverSeaUserEnabled", "com.zephyrnook.overSeaUser.enabled"},
    {"kZNConfigMiniAppFloatingWindowEnabled", "com.zephyrnook.miniAppFloatingWindow.enabled"},
    {"kZNConfigCleanOrigMsgEnabled", "com.zephyrnook.cleanOrigMsg.enabled"},
    {"kZNConfigSingleChatBoxEnabled", "com.zephyrnook.singleChatBox.enabled"},
    {"kZNConfigLivePhotoEnabled", "com.zephyrnook.livePhoto.enabled"},
    {"kZNConfigVoiceRecordViewEnabled", "com.zephyrnook.voiceRecordView.enabled"},
    {"kZNConfigMomentsImageCommentEnabled", "com.zephyrnook.momentsImageComment.enabled"},
    {"kZNConfigDictationEnabled", "com.zephyrnook.dictation.enabled"},
    {"kZNConfigDeleteUserKeepHistoryEnabled", "com.zephyrnook.deleteUserKeepHistory.enabled"},
    {"kZNConfigChatRoomNotificationOptimizationEnabled",
     "com.zephyrnook.chatRoomNotificationOptimization.enabled"},
    {"kZNConfigAggregationEnabled", "com.zephyrnook.aggregation.enabled"},
    {"kZNConfigApnsHeadImgEnabled", "com.zephyrnook.apnsHeadImg.enabled"},
    {"kZNConfigImageStackEnabled", "com.zephyrnook.imageStack.enabled"},
    {"kZNConfigZipOnlinePreviewEnabled", "com.zephyrnook.zipOnlinePreview.enabled"},
    {"kZNConfigAttachmentLayoutEnabled", "com.zephyrnook.attachmentLayout.enabled"},
    {"kZNConfigAttachmentShowInPrivate", "com.zephyrnook.attachmentLayout.showInPrivate"},
    {"kZNConfigAttachmentShowInGroup", "com.zephyrnook.attachmentLayout.showInGroup"},
    {"kZNConfigAttachmentShowInOfficial", "com.zephyrnook.attachmentLayout.showInOfficial"},
    {"kZNConfigAttachmentPrivateSortEnabled", "com.zephyrnook.attachmentLayout.private.sort.enabled"},
    {"kZNConfigAttachmentGroupSortEnabled", "com.zephyrnook.attachmentLayout.group.sort.enabled"},
    {"kZNConfigAttachmentOfficialSortEnabled", "com.zephyrnook.attachmentLayout.official.sort.enabled"},
    {"kZNConfigAttachmentColumns", "com.zephyrnook.attachmentLayout.columns"},
    {"kZNConfigAttachmentSpacing", "com.zephyrnook.attachmentLayout.spacing"},
    {"kZNConfigAttachmentPrivateSortOrder", "com.zephyrnook.attachmentLayout.private.sort.order"},
    {"kZNConfigAttachmentGroupSortOrder", "com.zephyrnook.attachmentLayout.group.sort.order"},
    {"kZNConfigAttachmentOfficialSortOrder", "com.zephyrnook.attachmentLayout.official.sort.order"},
    {"kZNConfigAttachmentPrivateHiddenButtons", "com.zephyrnook.attachmentLayout.private.hidden.buttons"},
    {"kZNConfigAttachmentGroupHiddenButtons", "com.zephyrnook.attachmentLayout.group.hidden.buttons"},
    {"kZNConfigAttachmentOfficialHiddenButtons", "com.zephyrnook.attachmentLayout.official.hidden.buttons"},
    {"kZNConfigLongPressSearchEmojiEnabled", "com.zephyrnook.longPressSearchEmoji.enabled"},
    {"kZNConfigSVGColorEnabled", "com.zephyrnook.svgColor.enabled"},
    {"kZNConfigSVGColorMode", "com.zephyrnook.svgColor.mode"},
    {"kZNConfigSVGColorValue", "com.zephyrnook.svgColor.value"},
    {"kZNConfigKeyboardLogoEnabled", "com.zephyrnook.keyboardLogo.enabled"},
    {"kZNConfigAdsDisabledEnabled", "com.zephyrnook.adsDisabled.enabled"},
    {"kZNConfigImageEdgeCloseEnabled", "com.zephyrnook.imageEdgeClose.enabled"},
    {"kZNConfigImageInfoExtendEnabled", "com.zephyrnook.imageInfoExtend.enabled"},
    {"kZNConfigBottomBackgroundPageControlHidden", "com.zephyrnook.bottomBackground.pageControlHidden"},
    {"kZNConfigPushPageEnabled", "com.zephyrnook.pushPage.enabled"},
    {"kUserAvatarURLKey", "com.zephyrnook.user.avatar.url"},
    {"kChatAvatarURLKey", "com.zephyrnook.chat.avatar.url"},
    {"kZNConfigAvatarHideBothPrivate", "com.zephyrnook.avatar.hideBothPrivate"},
    {"kZNConfigAvatarHideBothGroup", "com.zephyrnook.avatar.hideBothGroup"},
    {"kZNConfigAvatarHideBothOfficial", "com.zephyrnook.avatar.hideBothOfficial"},
    {"kZNConfigAvatarHideSelfOfficial", "com.zephyrnook.avatar.hideSelfOfficial"},
    {"kZNConfigAvatarHideOtherOfficial", "com.zephyrnook.avatar.hideOtherOfficial"},
    {"kZNConfigAvatarMaskEnabled", "com.zephyrnook.avatarMask.enabled"},
    {"kZNConfigAvatarMaskSettings", "com.zephyrnook.avatarMask.settings"},
    {"kZNConfigBannerNotificationEnabled", "com.zephyrnook.bannerNotification.enabled"},
    {"kZNConfigBannerNotificationSettings", "com.zephyrnook.bannerNotification.settings"},
    {"kZNConfigBottomBackgroundEnabled", "com.zephyrnook.bottomBackground.enabled"},
    {"kZNConfigBottomBackgroundSettings", "com.zephyrnook.bottomBackground.settings"},
    {"kZNConfigMainFrameActionFloatBackgroundEnabled",
     "com.zephyrnook.mainFrameActionFloatBackground.enabled"},
    {"kZNConfigMainFrameActionFloatBackgroundSettings",
     "com.zephyrnook.mainFrameActionFloatBackground.settings"},
    {"kZNConfigMessageMenuBackgroundEnabled", "com.zephyrnook.messageMenuBackground.enabled"},
    {"kZNConfigMessageMenuBackgroundSettings", "com.zephyrnook.messageMenuBackground.settings"},
    {"kZNConfigNavigationBarBackgroundEnabled", "com.zephyrnook.navigationBarBackground.enabled"},
    {"kZNConfigNavigationBarBackgroundSettings", "com.zephyrnook.navigationBarBackground.settings"},
    {"kZNConfigTimeGradientBackgroundEnabled", "com.zephyrnook.timeGradientBackground.enabled"},
    {"kZNConfigTimeGradientBackgroundSettings", "com.zephyrnook.timeGradientBackground.settings"},
    {"kZNConfigTabBarAppearanceEnabled", "com.zephyrnook.tabBarAppearance.enabled"},
    {"kZNConfigTabBarAppearanceSettings", "com.zephyrnook.tabBarAppearance.settings"},
    {"kZNConfigNavigationAvatarEnabled", "com.zephyrnook.navigationAvatar.enabled"},
    {"kZNConfigNavigationAvatarSettings", "com.zephyrnook.navigationAvatar.settings"},
    {"kZNConfigNameplateEnabled", "com.zephyrnook.nameplate.enabled"},
    {"kZNConfigNameplateSettings", "com.zephyrnook.nameplate.settings"},
    {"kZNConfigMomentsTimelineEnabled", "com.zephyrnook.momentsTimeline.enabled"},
    {"kZNConfigGameCheatEnabled", "com.zephyrnook.gameCheat.enabled"},
    {"kZNConfigRedEnvelopeEnabled", "com.zephyrnook.redEnvelope.enabled"},
    {"kZNConfigRedEnvelopeBlacklist", "com.zephyrnook.redEnvelope.blacklist"},
    {"kZNConfigVirtualLocationEnabled", "com.zephyrnook.virtualLocation.enabled"},
    {"kZNConfigVirtualLocationLatitude", "com.zephyrnook.virtualLocation.latitude"},
    {"kZNConfigVirtualLocationLongitude", "com.zephyrnook.virtualLocation.longitude"},
};

// Picks the key constants out of all exports: names with the kZNConfig prefix, plus the two avatar
// URL keys named outside that prefix. Functions and other symbols are ignored.
bool isKeyConstant(const std::string& symbol) {
    return symbol.starts_with("kZNConfig") || symbol == "kUserAvatarURLKey" || symbol == "kChatAvatarURLKey";
}

// The symbols the shared object defines, by name, with their kind letter, as the dynamic linker sees them.
std::map<std::string, std::string> exportedSymbols() {
    // Runs nm on the module and reads its output through a pipe, which the unique_ptr closes with
    // pclose. If popen fails, the map is empty, so the catalogue check reports every constant as
    // missing.
    std::unique_ptr<FILE, int (*)(FILE*)> listing(popen("nm -D --defined-only " ZN_MODULE_PATH, "r"), pclose);
    if (!listing) return {};
    std::map<std::string, std::string> symbols;
    // Each output line is expected to hold an address, a kind letter and a name. Lines that do not
    // split into all three are skipped, and a name listed twice keeps the last kind read.
    char line[1024];
    while (fgets(line, sizeof line, listing.get())) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name) symbols[name] = kind;
    }
    return symbols;
}

// Comparing whole sets reports both constants missing from the module and exported constants
// absent from the catalogue, so a key cannot be added on one side only.
TEST(ExportedKeys, AreExactlyTheCatalogue) {
    std::set<std::string> expected, exported;
    for (const ExportedKey& entry : kExportedKeys) expected.insert(entry.constant);
    for (const auto& [name, kind] : exportedSymbols())
        if (isKeyConstant(name)) exported.insert(name);
    EXPECT_THAT(exported, ContainerEq(expected));
}

// The sandbox functions are plain C functions: their bare names are in the text section, found by dlsym.
TEST(ExportedFunctions, SandboxFunctionsHaveCLinkageAndWork) {
    // Reuses the same nm listing. Here only the kind letters of two function names are checked.
    std::map<std::string, std::string> symbols = exportedSymbols();
    // operator[] inserts an empty kind for a name that nm did not list, so a missing function
    // shows up as a mismatch with its name rather than as an error.
    for (const char* name : {"CSWeChatContainerPath", "CSProtectDirectoryFromCleanup"})
        EXPECT_EQ(symbols[name], "T") << name;

    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here with
    // dlerror's message.
    void* module = dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(module, nullptr) << dlerror();
    // dlsym returns void*, which is cast to the C signatures the two functions are called with:
    // one takes nothing and returns a string, the other takes a path string.
    auto containerPath = reinterpret_cast<NSString* (*)()>(dlsym(module, "CSWeChatContainerPath"));
    auto protect = reinterpret_cast<void (*)(NSString*)>(dlsym(module, "CSProtectDirectoryFromCleanup"));
    ASSERT_NE(containerPath, nullptr);
    ASSERT_NE(protect, nullptr);

    NSString* container = containerPath();
    ASSERT_NE(container, nullptr);
    // The container is expected to be the parent of the documents directory.
    EXPECT_EQ(container->utf8(), std::filesystem::path(files::documentsDirectory()).parent_path().string());
    EXPECT_EQ(containerPath(), container) << "the same string, still valid: the caller never owns it";

    // The folder sits under the container's Library directory. After the call it must exist as a
    // directory, so protecting it also creates it.
    auto folder = std::filesystem::path(container->utf8()) / "Library" / "ZephyrnookProtected";
    protect(NSString::make(folder.string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(ExportedKeys, HoldTheirKeysOnceTheModuleIsLoaded) {
    // dlopen of an object that is already loaded returns a handle to it. By the time dlopen
    // returns, the module's initializers have run, so the constants should be set.
    void* module = dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(module, nullptr) << dlerror();
    std::map<std::string, std::string> held, expected;
    for (const ExportedKey& entry : kExportedKeys) {
        expected[entry.constant] = entry.key;
        // dlsym gives the address of the variable, and that variable holds an NSString pointer,
        // which is why there is an extra level of indirection.
        auto* constant = static_cast<NSString* const*>(dlsym(module, entry.constant));
        // A symbol that is not found, or a string still null, records "(missing)" instead of
        // dereferencing null, so the comparison names the constant.
        held[entry.constant] = constant && *constant ? (*constant)->utf8() : "(missing)";
    }
    // Both maps are keyed by constant name, so each mismatch is reported with the name and the key
    // it should hold.
    EXPECT_THAT(held, ContainerEq(expected));
}

}  // namespace
