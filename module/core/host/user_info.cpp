#include "module/core/host/user_info.h"

#include "module/core/config/config_keys.h"
#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/text/date_formatter.h"

namespace zn {
namespace {

constinit HostClass contactManagerClass("CContactMgr");

// The helper asks a bare, never-initialised contact manager, not the account's service.
objc::Ref<> selfContactOfFreshManager() {
    objc::Class cls = contactManagerClass.get();
    if (!cls) return nullptr;
    objc::Ref<> manager = objc::guarded([&] { return cls->createInstance(); }, objc::Ref<>());
    return guardedCall<objc::Ref<>>(manager, objc::sel("getSelfContact")).value_or(nullptr);
}

objc::Ref<> contactField(const char* field, const char* fallback) {
    auto text = stringForKey(selfContactOfFreshManager(), field);
    return NSString::make(text ? *text : fallback);
}

objc::Ref<> userWXID(objc::Object*, objc::SEL) {
    return contactField("m_nsUsrName", "");
}
objc::Ref<> userNickname(objc::Object*, objc::SEL) {
    return contactField("m_nsNickName", "微信用户");
}
objc::Ref<> userAliasName(objc::Object*, objc::SEL) {
    return contactField("m_nsAliasName", "未知");
}

objc::Ref<> userAvatarURL(objc::Object*, objc::SEL) {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    objc::Ref<NSString> stored = defaults->stringForKey(kUserAvatarURLKey->utf8());
    if (stored && stored->length() > 0) return stored;
    auto url = stringForKey(selfContactOfFreshManager(), "m_nsHeadImgUrl");
    if (!url) return NSString::make("");
    defaults->setObject(NSString::make(*url), kUserAvatarURLKey->utf8());
    return NSString::make(*url);
}

objc::Ref<> currentTimeString(objc::Object*, objc::SEL) {
    text::DateFormatter formatter("yyyy-MM-dd HH:mm:ss Z");
    return NSString::make(formatter.format(NSDate::now()->timeIntervalSince1970()));
}

}  // namespace

objc::Class userInfoHelperClass() {
    static const objc::Class cls = objc::ClassBuilder<objc::Object>("CSUserInfoHelper", objc::rootClass())
                                       .classMethod("getUserWXID", userWXID)
                                       .classMethod("getUserNickname", userNickname)
                                       .classMethod("getUserAliasName", userAliasName)
                                       .classMethod("getUserAvatarURL", userAvatarURL)
                                       .classMethod("getCurrentTimeString", currentTimeString)
                                       .get();
    return cls;
}

}  // namespace zn
