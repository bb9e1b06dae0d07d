#pragma once
// The host's per-account services and the signed-in user.
#include <optional>
#include <string>

#include "platform/objc/runtime.h"

namespace zn {

// MMServiceCenter defaultCenter, then getService: with the class named `serviceClass`.
objc::Ref<> hostService(const char* serviceClass);
// Through the account context: MMContext activeUserContext (or currentContext), its serviceCenter (or the
// default centre), then getService:.
objc::Ref<> hostServiceInContext(const char* serviceClass);
// The steps of that lookup: the current account context; its service centre; a service of the centre.
objc::Ref<> userContext();
objc::Ref<> serviceCenterOf(const objc::Object* context);
objc::Ref<> serviceOf(const objc::Object* center, objc::Class serviceClass);

// The signed-in user's contact from the contact manager service, and its user name.
objc::Ref<> selfContact();
std::optional<std::string> selfUserName();
// MMContext currentUserName, where the host answers it.
std::optional<std::string> currentUserName();

}  // namespace zn
