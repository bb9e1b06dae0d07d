#include "host/context.h"

#include "host/account.h"
#include "host/host_class.h"
#include "platform/foundation/nsstring.h"

namespace host {
namespace {

objc::Ref<> currentContext(objc::Object*, objc::SEL) {
    Account* account = currentAccount();
    return account ? account->context() : nullptr;
}

objc::Ref<NSString> currentUserName(objc::Object*, objc::SEL) {
    Account* account = currentAccount();
    return account ? NSString::make(account->userName()) : nullptr;
}

objc::Ref<NSString> userName(objc::Object* self, objc::SEL cmd) {
    return currentUserName(self, cmd);
}

objc::Ref<> service(objc::Object*, objc::SEL, objc::Class cls) {
    Account* account = currentAccount();
    return account && account->handsOut(cls) ? account->service(cls) : nullptr;
}

objc::Ref<> serviceCenter(objc::Object*, objc::SEL) {
    Account* account = currentAccount();
    return account ? account->serviceCenter() : nullptr;
}

}  // namespace

objc::Class MMContext::staticClass() {
    static const objc::Class cls = HostClass<MMContext>(kClassName, objc::rootClass())
                                       .classMethod("activeUserContext", currentContext)
                                       .classMethod("currentContext", currentContext)
                                       .classMethod("currentUserName", currentUserName)
                                       .method("serviceCenter", serviceCenter)
                                       .method("getService:", service)
                                       .method("userName", userName)
                                       .get();
    return cls;
}

}  // namespace host
