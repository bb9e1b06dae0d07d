#pragma once
// What reaches an app when the user acts on one of its notifications: the response, the notification it
// answers, the request that scheduled it and the content it showed, whose user information carries the app's
// own payload.
#include <string>

#include "platform/foundation/nsdictionary.h"
#include "platform/objc/runtime.h"

class UNNotificationContent : public objc::Object {
public:
    static objc::Class staticClass();
    std::string title, body;
    objc::Ref<NSDictionary> userInfo = NSDictionary::make();
};

class UNNotificationRequest : public objc::Object {
public:
    static objc::Class staticClass();
    std::string identifier;
    objc::Ref<UNNotificationContent> content;
};

class UNNotification : public objc::Object {
public:
    static objc::Class staticClass();
    objc::Ref<UNNotificationRequest> request;
    double date = 0;  // seconds since 1970
};

inline constexpr const char* UNNotificationDefaultActionIdentifier =
    "com.apple.UNNotificationDefaultActionIdentifier";

class UNNotificationResponse : public objc::Object {
public:
    static objc::Class staticClass();
    // The user tapped the notification itself: the default action.
    static objc::Ref<UNNotificationResponse> tapped(std::string identifier, std::string title,
                                                    std::string body, NSDictionary* userInfo, double date);

    objc::Ref<UNNotification> notification;
    std::string actionIdentifier = UNNotificationDefaultActionIdentifier;
};
