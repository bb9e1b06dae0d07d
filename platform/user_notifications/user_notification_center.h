#pragma once
// The app's notification centre: one per app, with a delegate (held weakly) that hears of the user's
// responses. A response is handed over with a completion handler the delegate must call when done.
#include "platform/user_notifications/notification_response.h"

class UNUserNotificationCenter : public objc::Object {
public:
    static objc::Class staticClass();
    static UNUserNotificationCenter* current();  // currentNotificationCenter, lives for the process

    objc::Ref<> delegate() const { return delegate_.lock(); }
    void setDelegate(objc::Object* delegate) { delegate_ = delegate; }

    // The user acted on a notification: its delegate's
    // userNotificationCenter:didReceiveNotificationResponse:withCompletionHandler:, when it answers that.
    // Whether the delegate called the completion handler before returning.
    bool deliver(UNNotificationResponse* response);
    // How many completion handlers were called in all.
    long completionsCalled() const { return completions_; }

private:
    objc::WeakRef<objc::Object> delegate_;
    long completions_ = 0;
};
