#include "module/core/host/host_services.h"

#include "module/core/host/host_access.h"
#include "platform/foundation/foundation.h"

namespace zn {
namespace {

constinit HostClass serviceCenterClass("MMServiceCenter");
constinit HostClass contextClass("MMContext");

const objc::SEL kDefaultCenter = objc::sel("defaultCenter");
const objc::SEL kGetService = objc::sel("getService:");
const objc::SEL kActiveUserContext = objc::sel("activeUserContext");
const objc::SEL kCurrentContext = objc::sel("currentContext");
const objc::SEL kServiceCenter = objc::sel("serviceCenter");
const objc::SEL kGetSelfContact = objc::sel("getSelfContact");
const objc::SEL kCurrentUserName = objc::sel("currentUserName");

objc::Ref<> defaultCenter() {
    return guardedCall<objc::Ref<>>(serviceCenterClass.get(), kDefaultCenter).value_or(nullptr);
}

}  // namespace

objc::Ref<> serviceOf(const objc::Object* center, objc::Class serviceClass) {
    if (!center || !serviceClass) return nullptr;
    return guardedCall<objc::Ref<>>(center, kGetService, serviceClass).value_or(nullptr);
}

objc::Ref<> hostService(const char* serviceClass) {
    return serviceOf(defaultCenter(), objc::getClass(serviceClass));
}

objc::Ref<> userContext() {
    objc::Class context = contextClass.get();
    if (objc::respondsToSelector(context, kActiveUserContext))
        return guardedCall<objc::Ref<>>(context, kActiveUserContext).value_or(nullptr);
    return guardedCall<objc::Ref<>>(context, kCurrentContext).value_or(nullptr);
}

objc::Ref<> serviceCenterOf(const objc::Object* context) {
    if (!context) return nullptr;
    return objc::respondsToSelector(context, kServiceCenter)
               ? guardedCall<objc::Ref<>>(context, kServiceCenter).value_or(nullptr)
               : defaultCenter();
}

objc::Ref<> hostServiceInContext(const char* serviceClass) {
    return serviceOf(serviceCenterOf(userContext()), objc::getClass(serviceClass));
}

objc::Ref<> selfContact() {
    return guardedCall<objc::Ref<>>(hostService("CContactMgr"), kGetSelfContact).value_or(nullptr);
}

std::optional<std::string> selfUserName() {
    return stringForKey(selfContact(), "m_nsUsrName");
}

std::optional<std::string> currentUserName() {
    auto name = guardedCall<objc::Ref<>>(contextClass.get(), kCurrentUserName);
    auto text = name ? stringValue(*name) : std::nullopt;
    if (text && !text->empty()) return text;
    return std::nullopt;
}

}  // namespace zn
