/*
 * Forces a set of the host's feature checks to answer yes while the matching user switch is on,
 * and otherwise defers to the host's own answer. Most checks are rows of two tables, and a
 * template turns each row into a hook with its own saved slot. A few checks with other signatures
 * get hand-written hooks. isOpenNewBackup is instead replaced directly in its class, with the old
 * implementation kept in an atomic. installHostFeatureSwitches runs three steps through
 * runGuardedInstallSteps: the backup replacement, the chat image drop and the forced answers.
 * Every switch is read from the standard user defaults at each call, so a change takes effect at
 * the next check.
 */
#include "module/appearance/host_feature_switches.h"

#include <atomic>
#include <utility>

#include "module/appearance/chat_image_drop.h"
#include "module/core/bootstrap/delayed_install.h"
#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"

namespace zn {
namespace {

// A key with no stored value reads as NO.
bool isOn(NSString* const& key) {
    return NSUserDefaults::standardUserDefaults()->boolForKey(key->utf8());
}

// It is written once at installation and read by hook_isOpenNewBackup on whatever thread calls it.
// The release store and acquire load make the stored pointer visible to that thread.
std::atomic<objc::IMP> previousIsOpenNewBackup{nullptr};

// A host method that answers whether a trial feature is on.
struct ForcedAnswer {
    const char* className;
    const char* selector;
    // When true, the method is a class method and is hooked on the metaclass; otherwise an
    // instance method is hooked.
    bool classMethod;
    // The key is held by reference to the config-key variable, so each call reads that variable's
    // current value.
    NSString* const& key;
};

// In installation order.
constexpr ForcedAnswer kYesAnswers[] = {
    {"SettingUtil", "isOverSeaUser", true, kZNConfigOverSeaUserEnabled},
    {"AffStarManager", "isOpenStarSwitch", false, kZNConfigMiniAppFloatingWindowEnabled},
    {"HDImageExpireUtils", "isExptCleanOriginMsgOpened", true, kZNConfigCleanOrigMsgEnabled},
    {"ChatBoxConfigurationMgr", "isSingleChatBoxEnable", false, kZNConfigSingleChatBoxEnabled},
    {"ImageMessageUtils", "isOpenLiveMsgUpload", true, kZNConfigLivePhotoEnabled},
    {"VoiceRecordView", "isNewButtonStyle", true, kZNConfigVoiceRecordViewEnabled},
    {"WCMomentsPageContext", "supportCommentImagePost", false, kZNConfigMomentsImageCommentEnabled},
    {"WCMomentsPageContext", "supportCommentImageBrowse", false, kZNConfigMomentsImageCommentEnabled},
    {"WCMomentsPageContext", "supportCommentEmoticonPost", false, kZNConfigMomentsImageCommentEnabled},
    {"WCMomentsPageContext", "supportCommentEmoticonBrowse", false, kZNConfigMomentsImageCommentEnabled},
    {"WCMomentsPageContext", "supportCommentEmoticonOrImagePost", false, kZNConfigMomentsImageCommentEnabled},
    {"WCMomentsPageContext", "supportCommentEmoticonOrImageBrowse", false,
     kZNConfigMomentsImageCommentEnabled},
    {"MMGrowTextViewExtConfig", "enableDictation", false, kZNConfigDictationEnabled},
};
// These rows are installed in their own pass, after the dictation setter hook.
constexpr ForcedAnswer kContactAnswers[] = {
    {"ContactUtils", "getDeleteContactKeepChatHistoryOpenSwitch", true,
     kZNConfigDeleteUserKeepHistoryEnabled},
    {"ContactUtils", "getChatRoomNotificationCloseOptimizationOpenSwitch", true,
     kZNConfigChatRoomNotificationOptimizationEnabled},
    {"MainSessionMgr", "isAggregationEnable", false, kZNConfigAggregationEnabled},
    {"SettingNotificationMgr", "isApnsContentNewSettingUI", true, kZNConfigApnsHeadImgEnabled},
};

// One slot and replacement per row of a table.
template <const auto& Table, std::size_t N>
struct Yes {
    // The slot is static per table and row, so each of the 13 plus 4 rows keeps its own previous
    // implementation.
    static inline objc::Slot<bool()> previous;
    static bool answer(objc::Object* self, objc::SEL cmd) {
        // While the switch is on, the answer is YES and the host's method is not called at all.
        return isOn(Table[N].key) || previous(self, cmd);
    }
    static void install() {
        const ForcedAnswer& row = Table[N];
        // For example, SettingUtil isOverSeaUser is a class method, while AffStarManager
        // isOpenStarSwitch is an instance method.
        if (row.classMethod)
            objc::hookClassMessage(row.className, row.selector, answer, previous);
        else
            objc::hookMessage(row.className, row.selector, answer, previous);
    }
};
// The fold expression installs the rows in index order, 0 up to N-1.
template <const auto& Table, std::size_t... N>
void installYes(std::index_sequence<N...>) {
    (Yes<Table, N>::install(), ...);
}
template <const auto& Table>
void installYes() {
    // std::size yields the row count, so kYesAnswers expands to 13 hooks and kContactAnswers to 4.
    installYes<Table>(std::make_index_sequence<std::size(Table)>());
}

objc::Slot<void(bool)> previousSetEnableDictation;
void setEnableDictation(objc::Object* self, objc::SEL cmd, bool enable) {
    // While the switch is on, every call passes YES to the host's setter; otherwise the caller's
    // value passes through unchanged. This works together with the enableDictation getter row.
    previousSetEnableDictation(self, cmd, isOn(kZNConfigDictationEnabled) || enable);
}

objc::Slot<long()> previousEnableFlag;
long enableFlag(objc::Object* self, objc::SEL cmd) {
    // Answers 2 while the switch is on, otherwise the host's own value.
    return isOn(kZNConfigImageStackEnabled) ? 2 : previousEnableFlag(self, cmd);
}

objc::Slot<bool(objc::id)> previousOnlinePreview;
bool supportsOnlinePreview(objc::Object* self, objc::SEL cmd, objc::Object* file) {
    // While the switch is on, the answer is YES for any file; otherwise the host decides.
    return isOn(kZNConfigZipOnlinePreviewEnabled) || previousOnlinePreview(self, cmd, file);
}

// Replaced in the class itself, keeping what was there; only a method of the replacement's own types.
void replaceIsOpenNewBackup() {
    objc::Class cls = objc::getClass("WXGRoamBackupPackageService");
    if (!cls) return;
    objc::SEL sel = objc::sel("isOpenNewBackup");
    objc::Method* method = objc::getInstanceMethod(cls, sel);
    // The method is replaced only when it exists and its type encoding matches a BOOL method with
    // no arguments. Otherwise it is left untouched and no implementation is stored.
    if (!method || objc::methodTypes(method) != objc::Signature<bool()>::types()) return;
    // The old implementation is stored before the replacement, so a call that reaches the new
    // implementation finds it.
    previousIsOpenNewBackup.store(objc::methodImplementation(method), std::memory_order_release);
    // The replacement keeps the method's own type encoding.
    objc::replaceMethod(cls, sel, reinterpret_cast<objc::IMP>(&hook_isOpenNewBackup),
                        objc::methodTypes(method));
}

// The order is: the first table, the dictation setter, the contact table, then the two
// hand-written hooks.
void installForcedAnswers() {
    installYes<kYesAnswers>();
    objc::hookMessage("MMGrowTextViewExtConfig", "setEnableDictation:", setEnableDictation,
                      previousSetEnableDictation);
    installYes<kContactAnswers>();
    objc::hookMessage("MsgMediaGroupMgr", "enableFlag", enableFlag, previousEnableFlag);
    objc::hookMessage("ChatFileTransferMgr", "isFileSupportOnlinePreview:", supportsOnlinePreview,
                      previousOnlinePreview);
}

}  // namespace

void installHostFeatureSwitches() {
    // The steps run in this order: backup replacement, chat image drop, forced answers.
    static constexpr InstallStep steps[] = {replaceIsOpenNewBackup, installChatImageDrop,
                                            installForcedAnswers};
    runGuardedInstallSteps(steps);
}

void scheduleHostFeatureSwitches() {
    installLater(installHostFeatureSwitches);
}

}  // namespace zn

bool hook_isOpenNewBackup(objc::Object* self, objc::SEL cmd) {
    // This acquire load pairs with the release store in replaceIsOpenNewBackup.
    objc::IMP previous = zn::previousIsOpenNewBackup.load(std::memory_order_acquire);
    // This check comes before the switch, so when no implementation was stored the answer is NO
    // even with the switch on.
    if (!previous) return false;
    if (zn::isOn(kZNConfigLocalBackupEnabled)) return true;
    return reinterpret_cast<bool (*)(objc::Object*, objc::SEL)>(previous)(self, cmd);
}
