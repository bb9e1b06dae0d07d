#include "platform/uikit/notification_feedback_generator.h"

#include <mutex>

namespace {

std::mutex recordedMutex;
std::vector<UINotificationFeedbackType>& recorded() {
    static std::vector<UINotificationFeedbackType> notifications;
    return notifications;
}

void recordNotification(objc::Object*, objc::SEL, long type) {
    std::lock_guard lock(recordedMutex);
    recorded().push_back(static_cast<UINotificationFeedbackType>(type));
}
void prepare(objc::Object*, objc::SEL) {}

}  // namespace

objc::Class UINotificationFeedbackGenerator::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<UINotificationFeedbackGenerator>(
                                       "UINotificationFeedbackGenerator", objc::rootClass())
                                       .method("prepare", prepare)
                                       .method("notificationOccurred:", recordNotification)
                                       .get();
    return cls;
}

objc::Ref<UINotificationFeedbackGenerator> UINotificationFeedbackGenerator::make() {
    return objc::make<UINotificationFeedbackGenerator>(staticClass());
}

std::vector<UINotificationFeedbackType> UINotificationFeedbackGenerator::recordedNotifications() {
    std::lock_guard lock(recordedMutex);
    return recorded();
}
