// The navigator class, the hooks on the host's taps on quoted messages, and the mention that follows a reply
// to a group member.
#include "module/chat/reference_jump.h"

#include <functional>
#include <memory>
#include <mutex>

#include "module/chat/swipe_actions.h"
#include "module/core/config/config_keys.h"
#include "module/core/host/host_access.h"
#include "module/core/host/host_services.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/semaphore.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/view_controller.h"

namespace zn::navigator {
namespace {

constinit HostClass inputReferViewClass("MMInputMsgReferView");

constexpr std::initializer_list<const char*> kMessageGetters = {"getCurrentMessageWrap", "getMessageWrap",
                                                                "messageWrap", "msgWrap"};
constexpr std::initializer_list<const char*> kQuotedGetters = {"referHostMsg", "referingMessageWrap",
                                                               "replyingMessageWrap"};

objc::Ref<> firstAnswer(const objc::Object* obj, std::initializer_list<const char*> getters) {
    for (const char* getter : getters)
        if (auto value = guardedCall<objc::Ref<>>(obj, objc::sel(getter)).value_or(nullptr)) return value;
    return nullptr;
}

objc::Ref<> viewControllerOf(objc::Object* view) {
    if (auto* responder = objc::cast<UIResponder>(view))
        for (auto at = responder->nextResponder(); at; at = at->nextResponder())
            if (objc::cast<UIViewController>(at.get())) return at;
    return guardedCall<objc::Ref<>>(view, objc::sel("getViewController")).value_or(nullptr);
}

// Step four of both jumps: the view's controller locates the quoted message.
bool locate(objc::Object* view, const objc::Object* quoted) {
    if (!quoted) return false;
    auto controller = viewControllerOf(view);
    return guardedPerform(controller.get(), objc::sel("locateToMsg:"), const_cast<objc::Object*>(quoted));
}

bool jumpFromCell(objc::Object* cell) {
    if (guardedPerform(cell, objc::sel("onReturnToOriginalMsg"))) return true;
    auto message = firstAnswer(cell, kMessageGetters);
    if (!message) {
        auto model = guardedCall<objc::Ref<>>(cell, objc::sel("viewModel")).value_or(nullptr);
        message = firstAnswer(model.get(), kMessageGetters);
    }
    return locate(cell, firstAnswer(message.get(), kQuotedGetters).get());
}

bool jumpFromInputTool(objc::Object* tool) {
    return locate(tool, guardedCall<objc::Ref<>>(tool, objc::sel("replyingMessage")).value_or(nullptr).get());
}

// A jump handed to the main queue: whoever comes first, the jump starting or the caller giving up, decides.
struct QueuedJump {
    enum class State { waiting, running, abandoned };
    std::mutex mutex;
    State state = State::waiting;
    bool succeeded = false;
    dispatch::Semaphore finished;
};

bool onMainThread(std::function<bool()> jump) {
    if (dispatch::isMainThread()) return jump();
    auto queued = std::make_shared<QueuedJump>();
    dispatch::mainQueue().async([queued, jump] {
        {
            std::lock_guard lock(queued->mutex);
            if (queued->state == QueuedJump::State::abandoned) return;
            queued->state = QueuedJump::State::running;
        }
        queued->succeeded = jump();
        queued->finished.signal();
    });
    if (!queued->finished.wait(kMainThreadPatience)) {
        std::unique_lock lock(queued->mutex);
        if (queued->state == QueuedJump::State::waiting) {
            queued->state = QueuedJump::State::abandoned;
            return false;
        }
        // Already under way: its outcome is what the host must hear, so the tap is not handled twice.
        lock.unlock();
        queued->finished.wait();
    }
    return queued->succeeded;
}

}  // namespace

bool senderLooksLikeReferView(objc::Object* sender) {
    if (!sender) return true;
    if (auto* tap = objc::cast<UITapGestureRecognizer>(sender))
        return senderLooksLikeReferView(tap->view().get());
    objc::Class referView = inputReferViewClass.get();
    return referView && objc::isKindOfClass(sender, referView);
}

bool tryJumpFromCell(objc::Object* cell) {
    objc::Ref<> keep(cell);
    return onMainThread([keep] {
        bool jumped = false;
        objc::guard([&] { jumped = jumpFromCell(keep.get()); });
        return jumped;
    });
}

bool tryJumpFromInputTool(objc::Object* inputTool) {
    objc::Ref<> keep(inputTool);
    return onMainThread([keep] {
        bool jumped = false;
        objc::guard([&] { jumped = jumpFromInputTool(keep.get()); });
        return jumped;
    });
}

}  // namespace zn::navigator

namespace zn {
namespace {

constinit HostClass messageClass("CMessageWrap");

bool jumpSwitchOn() {
    return NSUserDefaults::standardUserDefaults()->boolForKey(kZNConfigTapReferJumpEnabled->utf8());
}

bool senderLooksLikeReferView(objc::Object*, objc::SEL, objc::Object* sender) {
    return navigator::senderLooksLikeReferView(sender);
}
bool tryJumpFromCell(objc::Object*, objc::SEL, objc::Object* cell) {
    return navigator::tryJumpFromCell(cell);
}
bool tryJumpFromInputTool(objc::Object*, objc::SEL, objc::Object* tool) {
    return navigator::tryJumpFromInputTool(tool);
}

objc::Class navigatorClass() {
    static const objc::Class cls =
        objc::ClassBuilder<objc::Object>("WCHookMessageNavigator", objc::rootClass())
            .classMethod("senderLooksLikeReferView:", senderLooksLikeReferView)
            .classMethod("tryJumpFromCell:", tryJumpFromCell)
            .classMethod("tryJumpFromInputTool:", tryJumpFromInputTool)
            .get();
    return cls;
}

objc::Slot<void(objc::id)> previousTapForReferMsg;
void handleTapForReferMsg(objc::Object* self, objc::SEL cmd, objc::Object* sender) {
    if (jumpSwitchOn() && navigator::senderLooksLikeReferView(sender) && navigator::tryJumpFromCell(self))
        return;
    previousTapForReferMsg(self, cmd, sender);
}

objc::Slot<void()> previousTapReferMessage;
void handleTapReferMessage(objc::Object* self, objc::SEL cmd) {
    if (jumpSwitchOn() && navigator::tryJumpFromCell(self)) return;
    previousTapReferMessage(self, cmd);
}

objc::Slot<void(objc::id)> previousTapMsgReplyView;
void onTapMsgReplyView(objc::Object* self, objc::SEL cmd, objc::Object* sender) {
    if (jumpSwitchOn() && navigator::senderLooksLikeReferView(sender) &&
        navigator::tryJumpFromInputTool(self))
        return;
    previousTapMsgReplyView(self, cmd, sender);
}

// After the host starts a reply to a group member's message, the member is mentioned as a long press on
// their head image would.
void mentionReplied(objc::Object* chat, objc::Object* message) {
    if (!NSUserDefaults::standardUserDefaults()->boolForKey(kZNConfigReplyWithMentionEnabled->utf8())) return;
    objc::Class messages = messageClass.get();
    if (!message || !messages || !objc::isKindOfClass(message, messages)) return;
    auto from = stringForKey(message, "m_nsFromUsr");
    auto member = stringForKey(message, "m_nsRealChatUsr");
    if (!from || from->find("@chatroom") == std::string::npos || !member) return;
    auto contacts = hostService("CContactMgr");
    auto contact = guardedCall<objc::Ref<>>(contacts.get(), objc::sel("getContactByName:"),
                                            static_cast<objc::Object*>(NSString::make(*member).get()))
                       .value_or(nullptr);
    if (contact) guardedPerform(chat, objc::sel("longPressOnHeadImage:"), contact.get());
}

objc::Slot<void(objc::id)> previousReplyMsg;
void onReplyMsg(objc::Object* self, objc::SEL cmd, objc::Object* message) {
    previousReplyMsg(self, cmd, message);
    objc::guard([&] { mentionReplied(self, message); });
}

}  // namespace

void installReferenceJump() {
    navigatorClass();
    objc::hookMessage("CommonMessageCellView", "handleTapForReferMsg:", handleTapForReferMsg,
                      previousTapForReferMsg);
    objc::hookMessage("CommonMessageCellView", "handleTapReferMessage", handleTapReferMessage,
                      previousTapReferMessage);
    objc::hookMessage("MMInputToolView", "onTapMsgReplyView:", onTapMsgReplyView, previousTapMsgReplyView);
    objc::hookMessage("BaseMsgContentViewController", "onReplyMsg:", onReplyMsg, previousReplyMsg);
}

}  // namespace zn
