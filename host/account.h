#pragma once
// The signed-in account of the running host: its contacts and its services, one instance of each service
// class, made on first request. Runtime methods reach it through currentAccount(), the way the app's objects
// reach the account of its current login.
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "host/contact.h"
#include "host/description.h"

namespace host {

class Account {
public:
    explicit Account(Description description);

    const Description& description() const { return description_; }
    const std::string& userName() const { return description_.account.userName; }
    // Nothing for a user name the account does not know.
    objc::Ref<CContact> contact(std::string_view userName) const;
    const Contact* find(std::string_view userName) const;
    objc::Ref<CContact> selfContact() const { return contact(userName()); }

    // The account's instance of a service class; nothing when the class is not a service or the host
    // lacks it. `handsOut` says whether the service centre gives it to callers.
    objc::Ref<> service(objc::Class cls);
    bool handsOut(objc::Class cls) const;
    template <class T>
    objc::Ref<T> service() {
        return objc::cast<T>(service(T::staticClass()));
    }

    objc::Ref<> serviceCenter() const { return serviceCenter_; }
    objc::Ref<> context() const { return context_; }

private:
    Description description_;
    std::map<std::string, objc::Ref<CContact>, std::less<>> contacts_;
    objc::Ref<> serviceCenter_;
    objc::Ref<> context_;

    std::mutex servicesMutex_;
    std::map<objc::Class, objc::Ref<>> services_;
};

// The account of the host that runs now, or nullptr.
Account* currentAccount();
void setCurrentAccount(Account* account);

}  // namespace host
