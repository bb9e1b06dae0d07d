#pragma once
// The app's handler of taps on its notifications. It brings the app forward and tells its server the
// notification was read; it does not open the chat the notification came from.
#include <string>
#include <vector>

#include "platform/objc/runtime.h"

namespace host {

class NotificationActionsMgr : public objc::Object {
public:
    static constexpr const char* kClassName = "NotificationActionsMgr";
    static objc::Class staticClass();
    static objc::Ref<NotificationActionsMgr> make();  // nil when this release lacks the class

    // The chats ("u") of the responses it handled, in order.
    std::vector<std::string> handled;
};

}  // namespace host
