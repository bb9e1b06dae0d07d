#include "host/contact_manager.h"

#include "host/account.h"
#include "host/host_class.h"

namespace host {
namespace {

objc::Ref<> getSelfContact(objc::Object*, objc::SEL) {
    Account* account = currentAccount();
    return account ? account->selfContact() : nullptr;
}

objc::Ref<> getContactByName(objc::Object*, objc::SEL, objc::Object* userName) {
    Account* account = currentAccount();
    auto name = stringValue(userName);
    return account && name ? account->contact(*name) : nullptr;
}

}  // namespace

objc::Class CContactMgr::staticClass() {
    static const objc::Class cls = HostClass<CContactMgr>(kClassName, objc::rootClass())
                                       .method("getSelfContact", getSelfContact)
                                       .method("getContactByName:", getContactByName)
                                       .method("getContactForSearchByName:", getContactByName)
                                       .get();
    return cls;
}

}  // namespace host
