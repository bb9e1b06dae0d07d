#pragma once
// The stand-in app, started from a description. Its objects are reached by the module only through the
// runtime; this is the side a test or the simulator drives: messages arriving, chat screens opening,
// the envelope service's requests and answers.
//
//   host::Host app(host::standardDescription());
//   app.addText(host::fromMember("20431@chatroom", "wxid_chen02"), "出发了吗");
//   app.addEnvelope(host::fromContact("wxid_zhao03"), host::envelope("1000039901"));
//   app.envelopeLogic().setAnswerMode(host::AnswerMode::allTaken);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/app_delegate.h"
#include "host/chat_screen.h"
#include "host/contact.h"
#include "host/description.h"
#include "host/envelope.h"
#include "host/envelope_logic.h"
#include "host/game_controller.h"
#include "host/location_manager.h"
#include "host/message.h"
#include "host/message_manager.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/tab_bar_controller.h"
#include "platform/uikit/window.h"

namespace host {

class Account;

// Where a message comes from, and so the chat it lands in.
struct Origin {
    std::string chat;
    std::string member;  // who sent it into a group chat
    bool byUser = false;
};
Origin fromContact(std::string chat);                      // a one-to-one chat, to the user
Origin fromMember(std::string group, std::string member);  // a member of a group, into it
Origin fromUser(std::string chat);                         // the user, into a chat

class Host {
public:
    // Starts the app: defines its classes (before any module is loaded), sets up its bundle and home, and
    // signs the account in. One host runs at a time; std::invalid_argument for a bad description.
    // `beforeLaunch` runs once the classes and the account exist and before the app builds its window and
    // first screens, where code injected into the app runs on the phone.
    explicit Host(Description description = standardDescription(), const std::function<void()>& beforeLaunch = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const Description& description() const;
    const std::string& userName() const;
    objc::Ref<CContact> contact(std::string_view userName) const;  // nothing for an unknown name

    // Messages come in through the message manager's AddMsg:MsgWrap:, as the app adds them.
    objc::Ref<CMessageWrap> addText(const Origin& origin, std::string_view text);
    // A text that replies to `quoted`: its bubble shows the quoted message under it.
    objc::Ref<CMessageWrap> addReply(const Origin& origin, std::string_view text, CMessageWrap* quoted);
    objc::Ref<CMessageWrap> addEnvelope(const Origin& origin, const Envelope& envelope);
    // The user sends a rock-paper-scissors (kRockPaperScissors) or die (kDie) sticker through
    // AddEmoticonMsg:MsgWrap:.
    objc::Ref<CMessageWrap> sendGameSticker(std::string_view chat, unsigned int gameType);
    void addMessage(std::string_view chat, CMessageWrap* message);
    CMessageMgr& messageManager();

    // Texts that arrive from the server together: on a background thread, a sync handler holds them in its
    // m_arrMsgList and runs BatchAddMsg:ShowPush:, as the app takes in each batch.
    struct Incoming {
        Origin origin;
        std::string text;
    };
    void receiveBatch(const std::vector<Incoming>& texts);
    // The sender withdraws the last message they sent into the chat (the user: from another device): the
    // server's revoke system message reaches the revoke manager's onRevokeMsg: on a background thread. Throws
    // std::invalid_argument when they sent none there; a release without the revoke manager ignores revokes.
    objc::Ref<CMessageWrap> revokeLast(const Origin& origin);

    // The app's key window: a tab bar controller whose first tab is a navigation stack with the chat list at
    // its root, and whose second is the "我" tab in a stack of its own.
    UIWindow& window() { return *window_; }
    UINavigationController& navigation() { return *navigation_; }
    UITabBarController& tabs() { return *tabs_; }
    // Selects the "我" tab and gives its screen.
    objc::Ref<UIViewController> openMe();
    // Pushes a chat screen: viewDidLoad, viewWillAppear:, viewDidAppear:. Closing pops it (with what lies
    // above it): viewWillDisappear:, viewDidDisappear:. A screen no longer on the stack stays as it is.
    objc::Ref<BaseMsgContentViewController> openChat(std::string_view userName);
    void closeChat(BaseMsgContentViewController* screen);

    WCRedEnvelopesLogicMgr& envelopeLogic();

    // The step count the app reports to its server today: its step object's m7StepCount.
    long reportedSteps();
    // The app's location service, made on first use (throws when this host lacks it).
    MMLocationMgr& locationService();
    // The chats tab's screen: NewMainFrameViewController, or a plain screen where this release lacks it.
    UIViewController& mainFrame() { return *mainFrame_; }
    // The app's sessions are not ready until `seconds` from now on the platform clock, as while it loads
    // them after launch.
    void makeSessionsLate(double seconds);
    // The user taps a message notification of the chat: the notification centre hands the response to its
    // delegate, the app's. Whether the completion handler was called.
    bool tapNotification(std::string_view chat, std::string_view text);
    // The application's delegate, nil when this host lacks the class.
    MicroMessengerAppDelegate* appDelegate() const { return appDelegate_.get(); }
    // The user taps the envelope: the app sends its own query for it.
    void openEnvelopeByHand(const CMessageWrap* message);

private:
    void setUpNotifications();
    objc::Ref<CMessageWrap> makeMessage(const Origin& origin, unsigned int type,
                                        std::string_view content) const;

    std::unique_ptr<Account> account_;
    objc::Ref<MicroMessengerAppDelegate> appDelegate_;
    objc::Ref<MMLocationMgr> locationService_;
    objc::Ref<UIViewController> mainFrame_;
    objc::Ref<> viewControllerManager_;
    objc::Ref<UINavigationController> navigation_;
    objc::Ref<UITabBarController> tabs_;
    objc::Ref<UIWindow> window_;
};

}  // namespace host
