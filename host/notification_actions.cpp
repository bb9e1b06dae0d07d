#include "host/notification_actions.h"

#include "host/host_class.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsstring.h"
#include "platform/user_notifications/notification_response.h"

namespace host {
namespace {

void didReceive(objc::Object* self, objc::SEL, objc::Object*, objc::Object* response,
                objc::Object* completion) {
    std::string chat;
    if (auto* r = objc::cast<UNNotificationResponse>(response);
        r && r->notification && r->notification->request && r->notification->request->content)
        chat = stringValue(r->notification->request->content->userInfo->objectForKey("u")).value_or("");
    static_cast<NotificationActionsMgr*>(self)->handled.push_back(chat);
    if (auto* done = Block<void()>::bodyOf(completion)) (*done)();
}

}  // namespace

objc::Class NotificationActionsMgr::staticClass() {
    static const objc::Class cls =
        HostClass<NotificationActionsMgr>(kClassName, objc::rootClass())
            .method("userNotificationCenter:didReceiveNotificationResponse:withCompletionHandler:",
                    didReceive)
            .get();
    return cls;
}

objc::Ref<NotificationActionsMgr> NotificationActionsMgr::make() {
    objc::Class cls = staticClass();
    return cls ? objc::cast<NotificationActionsMgr>(cls->createInstance()) : nullptr;
}

}  // namespace host
