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

objc::Ref<> serviceFrom(const objc::Object* center, const char* serviceClass) {
    objc::Class cls = objc::getClass(serviceClass);
    if (!center || !cls) return nullptr;
    return guardedCall<objc::Ref<>>(center, kGetService, cls).value_or(nullptr);
}

objc::Ref<> defaultCenter() {
    return guardedCall<objc::Ref<>>(serviceCenterClass.get(), kDefaultCenter).value_or(nullptr);
}

}  // namespace

objc::Ref<> hostService(const char* serviceClass) {
    return serviceFrom(defaultCenter(), serviceClass);
}

objc::Ref<> hostServiceInContext(const char* serviceClass) {
    objc::Class context = contextClass.get();
    objc::Ref<> current;
    if (objc::respondsToSelector(context, kActiveUserContext))
        current = guardedCall<objc::Ref<>>(context, kActiveUserContext).value_or(nullptr);
    else if (objc::respondsToSelector(context, kCurrentContext))
        current = guardedCall<objc::Ref<>>(context, kCurrentContext).value_or(nullptr);
    if (!current) return nullptr;
    objc::Ref<> center = objc::respondsToSelector(current, kServiceCenter)
                             ? guardedCall<objc::Ref<>>(current, kServiceCenter).value_or(nullptr)
                             : defaultCenter();
    return serviceFrom(center, serviceClass);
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
