#include "host/setting_util.h"

#include "host/account.h"
#include "host/host_class.h"

namespace host {
namespace {

bool isCurrentUserName(objc::Object*, objc::SEL, objc::Object* name) {
    Account* account = currentAccount();
    return account && stringValue(name) == account->userName();
}

// The signed-in user is at home: the trial features gated on being abroad stay off.
bool isOverseaUser(objc::Object*, objc::SEL) {
    return false;
}

}  // namespace

objc::Class SettingUtil::staticClass() {
    static const objc::Class cls = HostClass<SettingUtil>(kClassName, objc::rootClass())
                                       .classMethod("isCurUsrName:", isCurrentUserName)
                                       .classMethod("isOverSeaUser", isOverseaUser)
                                       .get();
    return cls;
}

}  // namespace host
