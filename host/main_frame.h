#pragma once
// The chats tab: NewMainFrameViewController lists the account's sessions (one row a chat, the newest talk
// first) in a table that is a direct subview of its view. A tap opens the chat; a force-touch peek asks
// previewingContext:viewControllerForLocation: for the chat's screen and previewingContext:
// commitViewController: to open it. Its m_mainFrameLogicController finds a contact's session, which
// openMessageContentView:… opens. Sessions can be not ready for a while after launch, as the app's are while
// it loads them: until then the logic finds none.
#include "host/contact.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/view_controller.h"

namespace host {

// One chat in the list.
class MMSessionInfo : public objc::Object {
public:
    static constexpr const char* kClassName = "MMSessionInfo";
    static objc::Class staticClass();
    objc::Ref<NSString> userName;  // m_nsUserName
    objc::Ref<CContact> contact;   // m_contact
};

class MainFrameLogicController : public objc::Object {
public:
    static constexpr const char* kClassName = "MainFrameLogicController";
    static objc::Class staticClass();

    // Sessions exist once the platform clock reaches this.
    double sessionsReadyAt = 0;
    bool sessionsReady() const;
    // The session of a chat the account has, nil when there is none or sessions are not ready.
    objc::Ref<MMSessionInfo> session(const std::string& userName) const;
};

class NewMainFrameViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "NewMainFrameViewController";
    static constexpr const char* kTitle = "Chats";
    static objc::Class staticClass();
    // The chats tab's screen; a plain screen of that title when this release lacks the class.
    static objc::Ref<UIViewController> make();

    // Nil until the view loads.
    UITableView* tableView() const { return tableView_.get(); }
    MainFrameLogicController* logic() const { return logic_.get(); }
    // The sessions as the rows show them, in order (user names).
    std::vector<std::string> sessionNames() const;
    // Every chat opened from this screen, by user name, in order, and the open calls that came without a
    // session (the app then opens nothing).
    std::vector<std::string> openedChats;
    int opensWithoutSession = 0;

private:
    friend struct MainFrameMethods;
    objc::Ref<UITableView> tableView_;
    objc::Ref<MainFrameLogicController> logic_;
};

// The chat screen of a user name, made as the app makes it to open or preview it; nil for an unknown name.
objc::Ref<UIViewController> makeChatScreen(const std::string& userName);

}  // namespace host
