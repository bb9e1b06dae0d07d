#pragma once
// WCPLMultiSelectGroupsViewController: the screen on which the user picks the group chats whose envelopes
// are left alone, built on the host's contact-selection view in its group scene. Done tells the delegate the
// chosen user names (onMultiSelectGroupReturn:), Cancel tells it nothing was chosen
// (onMultiSelectGroupCancel); the delegate stores the list and dismisses the screen.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/view_controller.h"

class WCPLMultiSelectGroupsViewController : public UIViewController {
public:
    static objc::Class staticClass();
    // Sent initWithBlackList:.
    static objc::Ref<WCPLMultiSelectGroupsViewController> make(NSArray* blackList);

private:
    friend struct GroupFilterMethods;
    objc::WeakRef<objc::Object> delegate_;
    objc::Ref<UIView> selectView_;  // the host's ContactSelectView
    objc::Ref<NSArray> blackList_;  // the list the screen was opened with
    bool preselected_ = false;
};
