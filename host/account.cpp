#include "host/account.h"

#include <atomic>

#include "host/contact_manager.h"
#include "host/context.h"
#include "host/envelope_logic.h"
#include "host/message_manager.h"
#include "host/revoke_manager.h"
#include "host/service_center.h"
#include "host/theme_manager.h"

namespace host {
namespace {

std::atomic<Account*> current{nullptr};

bool isService(objc::Class cls) {
    for (objc::Class service :
         {CContactMgr::staticClass(), CMessageMgr::staticClass(), WCRedEnvelopesLogicMgr::staticClass(),
          MessageRevokeMgr::staticClass(), MMThemeManager::staticClass()})
        if (service && cls == service) return true;
    return false;
}

objc::Ref<> instanceOf(objc::Class cls) {
    return cls ? cls->createInstance() : nullptr;
}

}  // namespace

Account::Account(Description description)
    : description_(std::move(description)),
      serviceCenter_(instanceOf(MMServiceCenter::staticClass())),
      context_(instanceOf(MMContext::staticClass())) {
    if (!CContact::staticClass()) return;  // a host without contact objects knows nobody
    contacts_.emplace(description_.account.userName, CContact::make(description_.account));
    for (const Contact& c : description_.contacts) contacts_.emplace(c.userName, CContact::make(c));
}

objc::Ref<CContact> Account::contact(std::string_view userName) const {
    auto it = contacts_.find(userName);
    return it == contacts_.end() ? nullptr : it->second;
}

const Contact* Account::find(std::string_view userName) const {
    if (userName == description_.account.userName) return &description_.account;
    for (const Contact& c : description_.contacts)
        if (c.userName == userName) return &c;
    return nullptr;
}

objc::Ref<> Account::service(objc::Class cls) {
    if (!isService(cls)) return nullptr;
    std::lock_guard lock(servicesMutex_);
    objc::Ref<>& instance = services_[cls];
    if (!instance) instance = cls->createInstance();
    return instance;
}

bool Account::handsOut(objc::Class cls) const {
    return isService(cls) && !description_.leftOut.hasService(cls->name());
}

Account* currentAccount() {
    return current.load(std::memory_order_acquire);
}

void setCurrentAccount(Account* account) {
    current.store(account, std::memory_order_release);
}

}  // namespace host
