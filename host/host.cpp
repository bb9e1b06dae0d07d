#include "host/host.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "host/account.h"
#include "host/app_setup.h"
#include "host/classes.h"
#include "host/host_class.h"
#include "host/left_out.h"
#include "host/main_frame.h"
#include "host/me_page.h"
#include "host/notification_actions.h"
#include "host/revoke_manager.h"
#include "host/send_if_answered.h"
#include "host/step_object.h"
#include "host/sync_handler.h"
#include "host/timeline.h"
#include "host/view_controller_manager.h"
#include "platform/device/device_clock.h"
#include "platform/dispatch/clock.h"
#include "platform/uikit/application.h"
#include "platform/user_notifications/user_notification_center.h"

namespace host {
namespace {

template <class T>
T& service(Account& account) {
    requireClass<T>();
    return *account.service<T>();
}

}  // namespace

Origin fromContact(std::string chat) {
    return {std::move(chat), {}, false};
}
Origin fromMember(std::string group, std::string member) {
    return {std::move(group), std::move(member), false};
}
Origin fromUser(std::string chat) {
    return {std::move(chat), {}, true};
}

Host::Host(Description description, const std::function<void()>& beforeLaunch) {
    validate(description);
    if (currentAccount()) throw std::logic_error("a host already runs in this process");
    fixLeftOut(description.leftOut);
    registerHostClasses();
    setUpApp(description);
    account_ = std::make_unique<Account>(std::move(description));
    setCurrentAccount(account_.get());
    if (beforeLaunch) beforeLaunch();
    mainFrame_ = NewMainFrameViewController::make();
    navigation_ = UINavigationController::make(mainFrame_);
    navigation_->setTitle(mainFrame_->title());
    auto me = UINavigationController::make(MeViewController::make().get());
    me->setTitle(kMeTitle);
    tabs_ = UITabBarController::make();
    tabs_->setViewControllers({navigation_, me});
    window_ = UIWindow::make();
    window_->setRootViewController(tabs_);
    window_->makeKeyAndVisible();
    appDelegate_ = MicroMessengerAppDelegate::make();
    UIApplication::sharedApplication()->setDelegate(appDelegate_.get());
    setUpNotifications();
    seedMoments();
}

Host::~Host() {
    // The app's windows outlive it; its chat screens must not.
    navigation_->popToRoot(false);
    window_->setHidden(true);
    if (locationService_) locationService_->stop();
    UIApplication::sharedApplication()->setDelegate(nullptr);
    UNUserNotificationCenter::current()->setDelegate(nullptr);
    momentsFeed().clear();
    setCurrentAccount(nullptr);
}

void Host::setUpNotifications() {
    viewControllerManager_ = CAppViewControllerManager::make(navigation_.get(), mainFrame_.get());
    if (!appDelegate_) return;
    appDelegate_->viewControllerManager = viewControllerManager_;
    appDelegate_->notificationActions = NotificationActionsMgr::make();
    UNUserNotificationCenter::current()->setDelegate(appDelegate_.get());
}

void Host::makeSessionsLate(double seconds) {
    if (auto* frame = objc::cast<NewMainFrameViewController>(mainFrame_.get()); frame && frame->logic())
        frame->logic()->sessionsReadyAt = dispatch::now() + seconds;
}

bool Host::tapNotification(std::string_view chat, std::string_view text) {
    auto contact = account_->contact(chat);
    const std::string title = contact ? contact->displayName() : std::string(chat);
    auto info = NSDictionary::make({{NSString::make("u"), NSString::make(chat)}});
    auto response = UNNotificationResponse::tapped("msg-" + std::string(chat), title, std::string(text),
                                                   info.get(), device::now());
    return UNUserNotificationCenter::current()->deliver(response.get());
}

const Description& Host::description() const {
    return account_->description();
}
const std::string& Host::userName() const {
    return account_->userName();
}
objc::Ref<CContact> Host::contact(std::string_view userName) const {
    return account_->contact(userName);
}

objc::Ref<CMessageWrap> Host::makeMessage(const Origin& origin, unsigned int type,
                                          std::string_view content) const {
    const Contact* chat = account_->find(origin.chat);
    if (!chat || origin.chat == userName()) throw std::invalid_argument("no chat with " + origin.chat);
    if (origin.byUser) return CMessageWrap::make(type, userName(), origin.chat, content);
    if (chat->isGroup() != !origin.member.empty())
        throw std::invalid_argument(chat->isGroup()
                                        ? "a message in group " + origin.chat + " needs its sender"
                                        : origin.chat + " is not a group");
    if (!chat->isGroup()) return CMessageWrap::make(type, origin.chat, userName(), content);
    if (std::find(chat->members.begin(), chat->members.end(), origin.member) == chat->members.end())
        throw std::invalid_argument(origin.member + " is not a member of " + origin.chat);
    auto message = CMessageWrap::make(type, origin.chat, userName(), content);
    message->groupSender = NSString::make(origin.member);
    return message;
}

objc::Ref<CMessageWrap> Host::addText(const Origin& origin, std::string_view text) {
    auto message = makeMessage(origin, messageType::text, text);
    addMessage(origin.chat, message);
    return message;
}

objc::Ref<CMessageWrap> Host::addReply(const Origin& origin, std::string_view text, CMessageWrap* quoted) {
    auto message = makeMessage(origin, messageType::text, text);
    message->quoted = quoted;
    addMessage(origin.chat, message);
    return message;
}

objc::Ref<CMessageWrap> Host::addEnvelope(const Origin& origin, const Envelope& envelope) {
    auto message = makeMessage(origin, messageType::appMessage, envelopeContent(envelope));
    message->payInfo = WCPayInfoItem::make(nativeUrl(envelope));
    addMessage(origin.chat, message);
    return message;
}

objc::Ref<CMessageWrap> Host::sendGameSticker(std::string_view chat, unsigned int gameType) {
    if (gameType != kRockPaperScissors && gameType != kDie)
        throw std::invalid_argument("game type " + std::to_string(gameType) + " is neither 1 nor 2");
    auto message = makeMessage(fromUser(std::string(chat)), messageType::sticker, {});
    message->gameType = gameType;
    sendIfAnswered(&messageManager(), "AddEmoticonMsg:MsgWrap:", NSString::make(chat).get(), message.get());
    return message;
}

void Host::addMessage(std::string_view chat, CMessageWrap* message) {
    sendIfAnswered(&messageManager(), "AddMsg:MsgWrap:", NSString::make(chat).get(), message);
}

void Host::receiveBatch(const std::vector<Incoming>& texts) {
    auto handler = objc::cast<SyncCmdHandler>(requireClass<SyncCmdHandler>()->createInstance());
    auto list = NSMutableArray::make();
    for (const Incoming& incoming : texts)
        list->addObject(makeMessage(incoming.origin, messageType::text, incoming.text));
    handler->msgList = list;
    const objc::SEL batchAdd = objc::sel("BatchAddMsg:ShowPush:");
    if (!objc::respondsToSelector(handler.get(), batchAdd)) return;
    std::thread([&] {
        objc::send<bool(unsigned int, unsigned int)>(handler.get(), batchAdd, 1u, 1u);
    }).join();
}

objc::Ref<CMessageWrap> Host::revokeLast(const Origin& origin) {
    auto sent = makeMessage(origin, messageType::text, {});  // who the sender is, as their messages carry it
    auto chat = messageManager().messages(origin.chat);
    auto last = std::find_if(chat.rbegin(), chat.rend(), [&](const objc::Ref<CMessageWrap>& m) {
        return m->type != messageType::system && stringValue(m->fromUser) == stringValue(sent->fromUser) &&
               stringValue(m->groupSender) == stringValue(sent->groupSender);
    });
    if (last == chat.rend()) throw std::invalid_argument("nothing to withdraw in " + origin.chat);
    const std::string who = origin.byUser           ? std::string()
                            : origin.member.empty() ? origin.chat
                                                    : origin.member;
    const std::string replaceText =
        who.empty() ? "你撤回了一条消息" : "\"" + contact(who)->displayName() + "\" 撤回了一条消息";
    return deliverRevoke(origin.chat, **last, origin.byUser, replaceText);
}

CMessageMgr& Host::messageManager() {
    return service<CMessageMgr>(*account_);
}

objc::Ref<BaseMsgContentViewController> Host::openChat(std::string_view userName) {
    auto contact = account_->contact(userName);
    if (!contact) throw std::invalid_argument("no chat with " + std::string(userName));
    auto screen = BaseMsgContentViewController::make(contact, messageManager());
    tabs_->setSelectedIndex(0);  // chats open on the chats tab
    navigation_->push(screen);
    return screen;
}

void Host::closeChat(BaseMsgContentViewController* screen) {
    const auto& stack = navigation_->viewControllers();
    auto found = std::find(stack.begin() + 1, stack.end(), objc::Ref<UIViewController>(screen));
    if (found == stack.end()) return;
    objc::send<objc::Ref<NSArray>(objc::id, bool)>(navigation_.get(),
                                                   "popToViewController:animated:", found[-1].get(), true);
}

objc::Ref<UIViewController> Host::openMe() {
    tabs_->setSelectedIndex(1);
    return objc::cast<UINavigationController>(tabs_->selectedViewController())->topViewController();
}

WCRedEnvelopesLogicMgr& Host::envelopeLogic() {
    return service<WCRedEnvelopesLogicMgr>(*account_);
}

long Host::reportedSteps() {
    requireClass<WCDeviceStepObject>();
    auto steps = objc::make<WCDeviceStepObject>(WCDeviceStepObject::staticClass());
    return objc::send<long>(steps.get(), "m7StepCount");
}

MMLocationMgr& Host::locationService() {
    if (!locationService_) locationService_ = MMLocationMgr::make();
    return *locationService_;
}

void Host::openEnvelopeByHand(const CMessageWrap* message) {
    if (!message || !message->payInfo || !message->payInfo->nativeUrl)
        throw std::invalid_argument("the message carries no envelope");
    sendIfAnswered(&envelopeLogic(), "ReceiverQueryRedEnvelopesRequest:",
                   queryRequest(message->payInfo->nativeUrl->utf8()).get());
}

}  // namespace host
