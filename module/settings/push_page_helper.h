#pragma once
// Opening a message notification's chat: with "消息直达" on, a tapped notification opens the chat it came
// from, retrying while the host is still loading its sessions after launch.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/objc/runtime.h"

namespace zn {

inline constexpr const char* kPushPageSwitch = "com.zephyrnook.pushPage.enabled";

class ZNPushPageHelper : public objc::Object {
public:
    static constexpr int kMostRetries = 30;
    static constexpr double kRetryDelay = 0.1;

    static objc::Class staticClass();
    static ZNPushPageHelper* shared();  // sharedHelper

    void handleNotificationResponse(objc::Object* response);
    bool isLoginConfirmNotification(const std::string& userName) const;
    std::optional<std::string> userIdOfMessageScreen(objc::Object* controller) const;
    // gotoTargetUserMessagePage: one tap's routing; the chat list comes back at most once for it.
    void gotoTargetUserMessagePage(const std::string& userName);

    std::int64_t retryCount = 0;

private:
    void route(const std::string& userName, bool mayLeaveChat);
};

// The installer row: the two notification-response hooks.
void installNotificationRouting();

}  // namespace zn
