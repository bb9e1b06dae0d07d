#include "host/app_delegate.h"

#include "host/host_class.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/application.h"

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

objc::Ref<> globalInstance(objc::Object*, objc::SEL) {
    return objc::Ref<>(
        objc::cast<MicroMessengerAppDelegate>(UIApplication::sharedApplication()->delegate().get()));
}
void didReceiveNotificationResponse(objc::Object* self, objc::SEL cmd, objc::Object* center,
                                    objc::Object* response, objc::Object* completion) {
    auto* actions = static_cast<MicroMessengerAppDelegate*>(self)->notificationActions.get();
    if (objc::respondsToSelector(actions, cmd))
        objc::send<void(objc::id, objc::id, objc::id)>(actions, cmd, center, response, completion);
    else if (auto* done = Block<void()>::bodyOf(completion))
        (*done)();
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
            .field<&MicroMessengerAppDelegate::viewControllerManager>("m_appViewControllerMgr")
            .field<&MicroMessengerAppDelegate::notificationActions>("m_notificationActionsMgr")
            .classMethod("GlobalInstance", globalInstance)
            .method("userNotificationCenter:didReceiveNotificationResponse:withCompletionHandler:",
                    didReceiveNotificationResponse)
            .get();
    return cls;
}

objc::Ref<MicroMessengerAppDelegate> MicroMessengerAppDelegate::make() {
    objc::Class cls = staticClass();
    return cls ? objc::cast<MicroMessengerAppDelegate>(cls->createInstance()) : nullptr;
}

}  // namespace host
