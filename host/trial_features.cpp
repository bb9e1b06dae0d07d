/*
 * Registers classes by name whose feature queries answer fixed values: off answers NO,
 * mediaGroupFlag answers 0, and the preview check decides by file name suffix.
 * registerTrialFeatureClasses builds them all inside one static initialiser, so later calls
 * register nothing again. MMGrowTextViewExtConfig is the only class here with state: a dictation
 * flag read and written through its two methods.
 */
#include "host/trial_features.h"

#include "host/host_class.h"
#include "host/setting_util.h"
#include "platform/foundation/nsstring.h"

namespace host {

struct TrialFeatureMethods {
    static bool off(objc::Object*, objc::SEL) { return false; }
    static long mediaGroupFlag(objc::Object*, objc::SEL) { return 0; }
    // Documents preview online; archives and everything else are downloaded first.
    static bool supportsOnlinePreview(objc::Object*, objc::SEL, objc::Object* file) {
        auto name = stringValue(file).value_or("");
        for (std::string_view kind : {".pdf", ".docx", ".xlsx", ".txt"})
            if (name.ends_with(kind)) return true;
        return false;
    }
    static bool enableDictation(objc::Object* self, objc::SEL) {
        // Assumes self is an MMGrowTextViewExtConfig instance; the flag starts false.
        return static_cast<MMGrowTextViewExtConfig*>(self)->enableDictation_;
    }
    static void setEnableDictation(objc::Object* self, objc::SEL, bool enable) {
        static_cast<MMGrowTextViewExtConfig*>(self)->enableDictation_ = enable;
    }
};

objc::Class MMGrowTextViewExtConfig::staticClass() {
    using M = TrialFeatureMethods;
    static const objc::Class cls = HostClass<MMGrowTextViewExtConfig>(kClassName, objc::rootClass())
                                       .method("enableDictation", M::enableDictation)
                                       .method("setEnableDictation:", M::setEnableDictation)
                                       .get();
    return cls;
}

void registerTrialFeatureClasses() {
    using M = TrialFeatureMethods;
    using H = HostClass<TrialFeatureHolder>;
    // The lambda runs once per process, on the first call.
    static const bool once = [] {
        objc::Class root = objc::rootClass();
        // Each holder derives from the root class and gets only the methods listed; none is given
        // storage.
        H("WXGRoamBackupPackageService", root).method("isOpenNewBackup", M::off);
        H("AffStarManager", root).method("isOpenStarSwitch", M::off);
        SettingUtil::staticClass();  // its isOverSeaUser lives with its other helpers
        // classMethod entries answer on the class itself, while method entries answer on its
        // instances.
        H("HDImageExpireUtils", root).classMethod("isExptCleanOriginMsgOpened", M::off);
        H("ChatBoxConfigurationMgr", root).method("isSingleChatBoxEnable", M::off);
        H("ImageMessageUtils", root).classMethod("isOpenLiveMsgUpload", M::off);
        H("VoiceRecordView", root).classMethod("isNewButtonStyle", M::off);
        H("WCMomentsPageContext", root)
            .method("supportCommentImagePost", M::off)
            .method("supportCommentImageBrowse", M::off)
            .method("supportCommentEmoticonPost", M::off)
            .method("supportCommentEmoticonBrowse", M::off)
            .method("supportCommentEmoticonOrImagePost", M::off)
            .method("supportCommentEmoticonOrImageBrowse", M::off);
        H("ContactUtils", root)
            .classMethod("getDeleteContactKeepChatHistoryOpenSwitch", M::off)
            .classMethod("getChatRoomNotificationCloseOptimizationOpenSwitch", M::off);
        H("MainSessionMgr", root).method("isAggregationEnable", M::off);
        H("SettingNotificationMgr", root).classMethod("isApnsContentNewSettingUI", M::off);
        // The one query here that answers a number rather than NO.
        H("MsgMediaGroupMgr", root).method("enableFlag", M::mediaGroupFlag);
        H("ChatFileTransferMgr", root).method("isFileSupportOnlinePreview:", M::supportsOnlinePreview);
        MMGrowTextViewExtConfig::staticClass();
        return true;
    }();
    (void)once;
}

}  // namespace host
