#pragma once
// Haptics for outcomes (success, warning, error). Nothing vibrates; each is recorded for tests to read.
#include <vector>

#include "platform/objc/runtime.h"

enum class UINotificationFeedbackType : long { success = 0, warning = 1, error = 2 };

class UINotificationFeedbackGenerator : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UINotificationFeedbackGenerator> make();

    void notificationOccurred(UINotificationFeedbackType type) {
        objc::send<void>(this, "notificationOccurred:", static_cast<long>(type));
    }

    // Every notification haptic of the process, oldest first.
    static std::vector<UINotificationFeedbackType> recordedNotifications();
};
