#pragma once
// Opening a message notification's chat: with "消息直达" on, a tapped notification opens the chat it came
// from, retrying while the host is still loading its sessions after launch.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // Whether no hook has handed this notification over before: the app delegate's hook hears of a tap
    // 0.4 s after the actions manager's, and both are one routing (one set of retries, one opening).
    bool isFirstHearing(objc::Object* notification);
    void route(const std::string& userName, bool mayLeaveChat);

    std::vector<objc::WeakRef<objc::Object>> heard_;  // notifications routed while they live
};

// The installer row: the two notification-response hooks.
void installNotificationRouting();

}  // namespace zn
