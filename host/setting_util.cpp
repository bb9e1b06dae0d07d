#include "host/setting_util.h"

#include "host/account.h"
#include "host/host_class.h"

namespace host {
namespace {

bool isCurrentUserName(objc::Object*, objc::SEL, objc::Object* name) {
    Account* account = currentAccount();
    return account && stringValue(name) == account->userName();
}

}  // namespace

objc::Class SettingUtil::staticClass() {
    static const objc::Class cls = HostClass<SettingUtil>(kClassName, objc::rootClass())
                                       .classMethod("isCurUsrName:", isCurrentUserName)
                                       .get();
    return cls;
}

}  // namespace host
