#include "platform/user_notifications/user_notification_center.h"

#include "platform/foundation/nsblock.h"

namespace {

objc::Ref<> currentCenter(objc::Object*, objc::SEL) {
    return objc::Ref<>(UNUserNotificationCenter::current());
}
objc::Ref<> centerDelegate(objc::Object* self, objc::SEL) {
    return static_cast<UNUserNotificationCenter*>(self)->delegate();
}
void setCenterDelegate(objc::Object* self, objc::SEL, objc::Object* delegate) {
    static_cast<UNUserNotificationCenter*>(self)->setDelegate(delegate);
}

}  // namespace

UNUserNotificationCenter* UNUserNotificationCenter::current() {
    static UNUserNotificationCenter* const center =
        objc::cast<UNUserNotificationCenter>(staticClass()->createInstance()).leak();
    return center;
}

bool UNUserNotificationCenter::deliver(UNNotificationResponse* response) {
    static const objc::SEL didReceive =
        objc::sel("userNotificationCenter:didReceiveNotificationResponse:withCompletionHandler:");
    auto receiver = delegate();
    if (!objc::respondsToSelector(receiver.get(), didReceive)) return false;
    bool completed = false;
    auto completion = Block<void()>::make([this, &completed] {
        completed = true;
        ++completions_;
    });
    objc::send<void(objc::id, objc::id, objc::id)>(receiver.get(), didReceive, this, response,
                                                   completion.get());
    return completed;
}

objc::Class UNUserNotificationCenter::staticClass() {
    using T = UNUserNotificationCenter;
    static const objc::Class cls = objc::ClassBuilder<T>("UNUserNotificationCenter", objc::rootClass())
                                       .classMethod("currentNotificationCenter", currentCenter)
                                       .method("delegate", centerDelegate)
                                       .method("setDelegate:", setCenterDelegate)
                                       .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = UNUserNotificationCenter::staticClass();
}  // namespace
