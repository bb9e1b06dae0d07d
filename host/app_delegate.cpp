#include "host/app_delegate.h"

#include "host/host_class.h"

namespace host {
namespace {

AppDelegate* delegate(objc::Object* self) {
    return static_cast<AppDelegate*>(self);
}
void didEnterBackground(objc::Object* self, objc::SEL, objc::Object*) {
    ++delegate(self)->backgroundEntries;
}
void willEnterForeground(objc::Object* self, objc::SEL, objc::Object*) {
    ++delegate(self)->foregroundEntries;
}

}  // namespace

objc::Class AppDelegate::staticClass() {
    static const objc::Class cls = HostClass<AppDelegate>(kClassName, objc::rootClass())
                                       .method("applicationDidEnterBackground:", didEnterBackground)
                                       .method("applicationWillEnterForeground:", willEnterForeground)
                                       .get();
    return cls;
}

objc::Class MicroMessengerAppDelegate::staticClass() {
    static const objc::Class cls =
        HostClass<MicroMessengerAppDelegate>(
            kClassName, AppDelegate::staticClass() ? AppDelegate::staticClass() : objc::rootClass())
            .get();
    return cls;
}

objc::Ref<MicroMessengerAppDelegate> MicroMessengerAppDelegate::make() {
    objc::Class cls = staticClass();
    return cls ? objc::cast<MicroMessengerAppDelegate>(cls->createInstance()) : nullptr;
}

}  // namespace host
