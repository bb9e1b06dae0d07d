#pragma once
// A chat's information page, pushed from the chat screen's right bar button: ChatRoomInfoViewController for a
// group, AddContactToChatRoomViewController for a one-to-one chat. Each describes its table in
// m_tableViewInfo and rebuilds the description in reloadTableData, which runs each time the page appears, so
// a reload never shows a row twice.
#include <map>
#include <string>

#include "host/contact.h"
#include "host/table_description.h"
#include "platform/uikit/view_controller.h"

namespace host {

// Both pages are this type; their classes differ by the table they describe.
class ChatInfoViewController : public UIViewController {
public:
    static constexpr const char* kGroupClassName = "ChatRoomInfoViewController";
    static constexpr const char* kPrivateClassName = "AddContactToChatRoomViewController";
    static objc::Class groupClass();
    static objc::Class privateClass();
    // The object as either page, or nullptr.
    static ChatInfoViewController* from(objc::Object* obj);

    CContact* contact() const { return contact_.get(); }
    bool isGroup() const;
    WCTableViewManager* tableViewInfo() const { return tableViewInfo_.get(); }
    // The state of the page's own switches, by title.
    bool isSwitchOn(const std::string& title) const;

private:
    friend struct ChatInfoMethods;
    friend objc::Ref<UIViewController> makeChatInfoPage(CContact* chat);
    objc::Ref<CContact> contact_;
    objc::Ref<WCTableViewManager> tableViewInfo_;
    std::map<std::string, bool> switches_;
};

// The page for the chat, not yet shown; nil when this release lacks its class.
objc::Ref<UIViewController> makeChatInfoPage(CContact* chat);

}  // namespace host
