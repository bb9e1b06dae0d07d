#include "platform/services/notification.h"

namespace {

objc::Ref<> nameOf(NSNotification* self, objc::SEL) {
    return self->name();
}
objc::Ref<> objectOf(NSNotification* self, objc::SEL) {
    return self->object();
}
objc::Ref<> userInfoOf(NSNotification* self, objc::SEL) {
    return self->userInfo();
}

}  // namespace

objc::Class NSNotification::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSNotification>("NSNotification", objc::rootClass())
                                       .method("name", nameOf)
                                       .method("object", objectOf)
                                       .method("userInfo", userInfoOf)
                                       .get();
    return cls;
}

objc::Ref<NSNotification> NSNotification::make(std::string_view name, objc::Object* object,
                                               NSDictionary* userInfo) {
    auto* notification = new NSNotification(NSString::make(name), object, userInfo);
    notification->setIsa(staticClass());
    return objc::Ref<NSNotification>::adopt(notification);
}

namespace {
[[maybe_unused]] const objc::Class registeredNotification = NSNotification::staticClass();
}  // namespace
