#include "platform/user_notifications/notification_response.h"

#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsstring.h"

namespace {

template <class T, auto Member>
objc::Ref<> objectField(objc::Object* self, objc::SEL) {
    return objc::Ref<>((static_cast<T*>(self)->*Member).get());
}
template <class T, auto Member>
objc::Ref<NSString> stringField(objc::Object* self, objc::SEL) {
    return NSString::make(static_cast<T*>(self)->*Member);
}
objc::Ref<> notificationDate(objc::Object* self, objc::SEL) {
    return NSDate::withTimeIntervalSince1970(static_cast<UNNotification*>(self)->date);
}

template <class T>
objc::Ref<T> makeOf() {
    return objc::cast<T>(T::staticClass()->createInstance());
}

}  // namespace

objc::Class UNNotificationContent::staticClass() {
    using T = UNNotificationContent;
    static const objc::Class cls = objc::ClassBuilder<T>("UNNotificationContent", objc::rootClass())
                                       .method("title", stringField<T, &T::title>)
                                       .method("body", stringField<T, &T::body>)
                                       .method("userInfo", objectField<T, &T::userInfo>)
                                       .get();
    return cls;
}

objc::Class UNNotificationRequest::staticClass() {
    using T = UNNotificationRequest;
    static const objc::Class cls = objc::ClassBuilder<T>("UNNotificationRequest", objc::rootClass())
                                       .method("identifier", stringField<T, &T::identifier>)
                                       .method("content", objectField<T, &T::content>)
                                       .get();
    return cls;
}

objc::Class UNNotification::staticClass() {
    using T = UNNotification;
    static const objc::Class cls = objc::ClassBuilder<T>("UNNotification", objc::rootClass())
                                       .method("request", objectField<T, &T::request>)
                                       .method("date", notificationDate)
                                       .get();
    return cls;
}

objc::Class UNNotificationResponse::staticClass() {
    using T = UNNotificationResponse;
    static const objc::Class cls = objc::ClassBuilder<T>("UNNotificationResponse", objc::rootClass())
                                       .method("notification", objectField<T, &T::notification>)
                                       .method("actionIdentifier", stringField<T, &T::actionIdentifier>)
                                       .get();
    return cls;
}

objc::Ref<UNNotificationResponse> UNNotificationResponse::tapped(std::string identifier, std::string title,
                                                                 std::string body, NSDictionary* userInfo,
                                                                 double date) {
    auto content = makeOf<UNNotificationContent>();
    content->title = std::move(title);
    content->body = std::move(body);
    if (userInfo) content->userInfo = userInfo;
    auto request = makeOf<UNNotificationRequest>();
    request->identifier = std::move(identifier);
    request->content = content;
    auto notification = makeOf<UNNotification>();
    notification->request = request;
    notification->date = date;
    auto response = makeOf<UNNotificationResponse>();
    response->notification = notification;
    return response;
}

namespace {
[[maybe_unused]] const objc::Class registered[] = {
    UNNotificationContent::staticClass(), UNNotificationRequest::staticClass(), UNNotification::staticClass(),
    UNNotificationResponse::staticClass()};
}  // namespace
