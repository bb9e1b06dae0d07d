#pragma once
// The app's chat screen: a table of the chat's messages, one section each, above the input area. It shows
// what the message manager holds for the chat when it opens, and each message that arrives while it lives.
#include <string>
#include <vector>

#include "host/contact.h"
#include "host/input_tool_view.h"
#include "host/message_manager.h"
#include "host/message_view_model.h"
#include "platform/foundation/nsarray.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/view_controller.h"

namespace host {

// The right bar button's title: it opens the chat's information page.
inline constexpr const char* kChatInfoTitle = "聊天信息";

// Above the chat list in the navigation stack. When messages are put in among the others or replaced (a
// revoke, a notice), the screen takes the chat's list again.
class BaseMsgContentViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "BaseMsgContentViewController";
    static objc::Class staticClass();
    static objc::Ref<BaseMsgContentViewController> make(CContact* contact, CMessageMgr& messages);
    ~BaseMsgContentViewController() override;

    CContact* contact() const { return contact_.get(); }
    // The message nodes, in the chat's order.
    std::vector<objc::Ref<CommonMessageViewModel>> nodes() const;
    // Nil until the view loads.
    UITableView* tableView() const { return tableView_.get(); }
    MMInputToolView* inputToolView() const { return inputToolView_.get(); }

    // The life-cycle steps the screen's own methods went through, by selector.
    std::vector<std::string> lifeCycle;

private:
    friend struct ChatScreenMethods;
    objc::Ref<CContact> contact_;
    objc::Ref<NSMutableArray> nodes_ = NSMutableArray::make();
    objc::Ref<UITableView> tableView_;
    objc::Ref<MMInputToolView> inputToolView_;
    objc::Ref<> delegate_;
    objc::Ref<> messageObserver_, listObserver_;
};

}  // namespace host
