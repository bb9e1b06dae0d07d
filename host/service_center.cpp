#include "host/service_center.h"

#include "host/account.h"
#include "host/host_class.h"

namespace host {
namespace {

objc::Ref<> defaultCenter(objc::Object*, objc::SEL) {
    Account* account = currentAccount();
    return account ? account->serviceCenter() : nullptr;
}

objc::Ref<> getService(objc::Object*, objc::SEL, objc::Class cls) {
    Account* account = currentAccount();
    return account && account->handsOut(cls) ? account->service(cls) : nullptr;
}

}  // namespace

objc::Class MMServiceCenter::staticClass() {
    static const objc::Class cls = HostClass<MMServiceCenter>(kClassName, objc::rootClass())
                                       .classMethod("defaultCenter", defaultCenter)
                                       .method("getService:", getService)
                                       .get();
    return cls;
}

}  // namespace host
