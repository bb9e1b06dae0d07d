#include "module/settings/push_page_helper.h"

#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"

namespace zn {
namespace {

constexpr double kDelegateDelay = 0.4;

constinit HostClass viewControllerManagerClass("CAppViewControllerManager");
constinit HostClass contextClass("MMContext");
constinit HostClass contactManagerClass("CContactMgr");
constinit HostClass appDelegateClass("MicroMessengerAppDelegate");
constinit HostClass settingUtilClass("SettingUtil");
constinit HostClass chatScreenClass("BaseMsgContentViewController");

const objc::SEL kOpenChat = objc::sel(
    "openMessageContentView:startSendMessage:msgWrapToAdd:animated:jumpToFirstUnreadNode:indexPath:");

objc::Ref<> call(const objc::Object* obj, const char* selector) {
    return guardedCall<objc::Ref<>>(obj, objc::sel(selector)).value_or(nullptr);
}
objc::Ref<> call(const objc::Object* obj, const char* selector, objc::Object* argument) {
    return guardedCall<objc::Ref<>>(obj, objc::sel(selector), argument).value_or(nullptr);
}

bool isOn() {
    return NSUserDefaults::standardUserDefaults()->boolForKey(kPushPageSwitch);
}

// ---- the runtime face

objc::Ref<> sharedHelper(objc::Object*, objc::SEL) {
    return objc::Ref<>(ZNPushPageHelper::shared());
}
ZNPushPageHelper* helper(objc::Object* self) {
    return static_cast<ZNPushPageHelper*>(self);
}
void handleResponse(objc::Object* self, objc::SEL, objc::Object* response) {
    helper(self)->handleNotificationResponse(response);
}
bool isLoginConfirm(objc::Object* self, objc::SEL, objc::Object* name) {
    return helper(self)->isLoginConfirmNotification(stringValue(name).value_or(""));
}
objc::Ref<> userIdOfScreen(objc::Object* self, objc::SEL, objc::Object* controller) {
    auto name = helper(self)->userIdOfMessageScreen(controller);
    return name ? NSString::make(*name) : nullptr;
}
void gotoPage(objc::Object* self, objc::SEL, objc::Object* name) {
    if (auto text = stringValue(name)) helper(self)->gotoTargetUserMessagePage(*text);
}
long long retryCountOf(objc::Object* self, objc::SEL) {
    return helper(self)->retryCount;
}

// ---- the hooks

using ResponseSlot = objc::Slot<void(objc::Object*, objc::Object*, objc::Object*)>;
ResponseSlot previousActionsResponse, previousDelegateResponse;

void actionsResponse(objc::Object* self, objc::SEL cmd, objc::Object* center, objc::Object* response,
                     objc::Object* completion) {
    previousActionsResponse(self, cmd, center, response, completion);
    if (isOn()) ZNPushPageHelper::shared()->handleNotificationResponse(response);
}

void delegateResponse(objc::Object* self, objc::SEL cmd, objc::Object* center, objc::Object* response,
                      objc::Object* completion) {
    previousDelegateResponse(self, cmd, center, response, completion);
    if (!isOn()) return;
    dispatch::mainQueue().after(kDelegateDelay, [kept = objc::Ref<>(response)] {
        ZNPushPageHelper::shared()->handleNotificationResponse(kept.get());
    });
}

}  // namespace

ZNPushPageHelper* ZNPushPageHelper::shared() {
    static ZNPushPageHelper* const instance =
        objc::cast<ZNPushPageHelper>(staticClass()->createInstance()).leak();
    return instance;
}

void ZNPushPageHelper::handleNotificationResponse(objc::Object* response) {
    objc::guard([&] {
        objc::Ref<> notification = call(response, "notification");
        objc::Ref<> content = call(call(notification.get(), "request").get(), "content");
        auto* info = objc::cast<NSDictionary>(call(content.get(), "userInfo").get());
        auto chat = info ? stringValue(info->objectForKey("u")) : std::nullopt;
        if (!chat || chat->empty() || isLoginConfirmNotification(*chat)) return;
        if (isFirstHearing(notification.get())) gotoTargetUserMessagePage(*chat);
    });
}

bool ZNPushPageHelper::isFirstHearing(objc::Object* notification) {
    std::erase_if(heard_, [](const objc::WeakRef<objc::Object>& heard) { return !heard.lock(); });
    for (const auto& heard : heard_)
        if (heard.lock().get() == notification) return false;
    heard_.emplace_back(notification);
    return true;
}

bool ZNPushPageHelper::isLoginConfirmNotification(const std::string& userName) const {
    return guardedCall<bool>(settingUtilClass.get(), objc::sel("isCurUsrName:"),
                             static_cast<objc::Object*>(NSString::make(userName).get()))
        .value_or(false);
}

std::optional<std::string> ZNPushPageHelper::userIdOfMessageScreen(objc::Object* controller) const {
    objc::Class chatScreen = chatScreenClass.get();
    if (!chatScreen || !objc::isKindOfClass(controller, chatScreen)) return std::nullopt;
    objc::Ref<> contact = call(controller, "GetCContact");
    return contact ? stringForKey(contact.get(), "m_nsUsrName") : std::nullopt;
}

void ZNPushPageHelper::gotoTargetUserMessagePage(const std::string& userName) {
    route(userName, true);
}

// Leaves another chat only on a tap's first attempt: a retry must not pop what the user opened meanwhile.
// Without a session after the last retry it stops, rather than asking the host to open nothing.
void ZNPushPageHelper::route(const std::string& userName, bool mayLeaveChat) {
    objc::guard([&] {
        objc::Ref<> navigation = call(viewControllerManagerClass.get(), "getCurrentNavigationController");
        if (!navigation) return;
        if (objc::Ref<> visible = call(navigation.get(), "visibleViewController")) {
            auto shown = userIdOfMessageScreen(visible.get());
            if (shown == userName) return;
            if (shown && mayLeaveChat)
                guardedCall<objc::Ref<>>(navigation.get(), objc::sel("popViewControllerAnimated:"), true);
        }
        objc::Ref<> contactManager =
            guardedCall<objc::Ref<>>(call(contextClass.get(), "currentContext").get(),
                                     objc::sel("getService:"), contactManagerClass.get())
                .value_or(nullptr);
        objc::Ref<> contact =
            call(contactManager.get(),
                 "getContactByName:", static_cast<objc::Object*>(NSString::make(userName).get()));
        objc::Ref<> manager =
            safeValueForKey(call(appDelegateClass.get(), "GlobalInstance").get(), "m_appViewControllerMgr");
        objc::Ref<> mainFrame = call(manager.get(), "getNewMainFrameViewController");
        objc::Ref<> logic = safeValueForKey(mainFrame.get(), "m_mainFrameLogicController");
        if (!contact || !logic) return;
        objc::Ref<> session = call(logic.get(), "getSessionInfoByContact:", contact.get());
        if (!session && retryCount < kMostRetries) {
            ++retryCount;
            dispatch::mainQueue().after(kRetryDelay, [this, userName] { route(userName, false); });
            return;
        }
        retryCount = 0;
        if (!session) return;
        objc::Object* none = nullptr;
        guardedPerform(mainFrame.get(), kOpenChat, session.get(), false, none, true, false, none);
    });
}

objc::Class ZNPushPageHelper::staticClass() {
    static const objc::Class cls = [] {
        return objc::ClassBuilder<ZNPushPageHelper>("ZNPushPageHelper", objc::rootClass())
            .classMethod("sharedHelper", sharedHelper)
            .method("handleNotificationResponse:", handleResponse)
            .method("isLoginConfirmNotification:", isLoginConfirm)
            .method("getUserIdFromMessageVC:", userIdOfScreen)
            .method("gotoTargetUserMessagePage:", gotoPage)
            .method("retryCount", retryCountOf)
            .get();
    }();
    return cls;
}

void installNotificationRouting() {
    ZNPushPageHelper::staticClass();
    const char* selector = "userNotificationCenter:didReceiveNotificationResponse:withCompletionHandler:";
    objc::hookMessage("NotificationActionsMgr", selector, actionsResponse, previousActionsResponse);
    objc::hookMessage("MicroMessengerAppDelegate", selector, delegateResponse, previousDelegateResponse);
}

}  // namespace zn
