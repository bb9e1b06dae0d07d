// MessageRevokeMgr onRevokeMsg:, on whichever thread the host delivers revokes. Every missing piece hands the
// revoke to the host; so do the user's own messages.
#include "module/chat/revoke_interception.h"

#include <cstdint>

#include "module/chat/revoke_text.h"
#include "module/core/host/host_access.h"
#include "module/core/host/host_services.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/text/date_formatter.h"

namespace zn {
namespace {

constexpr const char* kSwitch = "com.zephyrnook.preventRevoke.enabled";
constexpr long long kNoticeType = 10000;
constexpr unsigned int kNoticeStatus = 4;

constinit HostClass contactManagerClass("CContactMgr");
constinit HostClass messageManagerClass("CMessageMgr");
constinit HostClass messageClass("CMessageWrap");

const objc::SEL kGetMsg = objc::sel("GetMsg:n64SvrID:");
const objc::SEL kGetContactByName = objc::sel("getContactByName:");
const objc::SEL kGetContactForSearchByName = objc::sel("getContactForSearchByName:");
const objc::SEL kUserName = objc::sel("userName");
const objc::SEL kRemark = objc::sel("m_nsRemark");
const objc::SEL kInitWithMsgType = objc::sel("initWithMsgType:");
const objc::SEL kAddLocalMsg = objc::sel("AddLocalMsg:MsgWrap:fixTime:NewMsgArriveNotify:");
const objc::SEL kAddLocalMsgAtTime = objc::sel("AddLocalMsg:MsgWrap:Time:");

std::string stringField(const objc::Object* obj, std::string_view key) {
    return stringValue(safeValueForKey(obj, key)).value_or("");
}
std::uint32_t timeOf(const objc::Object* message) {
    return static_cast<std::uint32_t>(integerValueOf(safeValueForKey(message, "m_uiCreateTime")));
}

// What the keeping needs, found before the revoke is taken from the host.
struct Kept {
    std::string chat;
    objc::Ref<> revoked, contacts, messages;
};

objc::Ref<> contactNamed(const objc::Object* contacts, const std::string& userName) {
    if (!contacts || userName.empty()) return nullptr;
    if (objc::respondsToSelector(contacts, kGetContactByName))
        return guardedCall<objc::Ref<>>(contacts, kGetContactByName, NSString::make(userName).get())
            .value_or(nullptr);
    return guardedCall<objc::Ref<>>(contacts, kGetContactForSearchByName, NSString::make(userName).get())
        .value_or(nullptr);
}

std::string currentUser(const objc::Object* context) {
    if (auto name = stringValue(guardedCall<objc::Ref<>>(context, kUserName).value_or(nullptr));
        name && !name->empty())
        return *name;
    return currentUserName().value_or("");
}

// Nothing when the revoke is the host's to handle.
std::optional<Kept> keptRevoke(const objc::Object* revoke) {
    if (!revoke || !NSUserDefaults::standardUserDefaults()->boolForKey(kSwitch)) return std::nullopt;
    auto target = revoke::revokeTarget(stringField(revoke, "m_nsContent"));
    if (!target) return std::nullopt;
    objc::Ref<> context = userContext();
    objc::Ref<> center = serviceCenterOf(context);
    if (!center) return std::nullopt;
    Kept kept{target->session, nullptr, serviceOf(center, contactManagerClass.get()),
              serviceOf(center, messageManagerClass.get())};
    kept.revoked =
        guardedCall<objc::Ref<>>(kept.messages, kGetMsg, NSString::make(kept.chat).get(), target->serverId)
            .value_or(nullptr);
    if (!kept.revoked) return std::nullopt;
    const std::string user = currentUser(context);
    if (!user.empty() &&
        (stringField(revoke, "m_nsFromUsr") == user || stringField(kept.revoked, "m_nsFromUsr") == user))
        return std::nullopt;
    return kept;
}

std::optional<revoke::ContactNames> namesOf(const objc::Object* contact) {
    if (!contact) return std::nullopt;
    return revoke::ContactNames{
        stringValue(guardedCall<objc::Ref<>>(contact, kRemark).value_or(nullptr)),
        stringValue(safeValueForKey(contact, "m_nsNickName")),
        stringValue(safeValueForKey(contact, "m_nsUsrName")),
    };
}

std::string noticeContent(const objc::Object* revoke, const Kept& kept) {
    const std::string from = stringField(revoke, "m_nsFromUsr");
    const std::string content = stringField(revoke, "m_nsContent");
    const std::string name =
        revoke::revokerName(namesOf(contactNamed(kept.contacts, from)), from.ends_with("@chatroom"), content);
    const std::string time = text::DateFormatter("yyyy-MM-dd HH:mm:ss").format(timeOf(kept.revoked));
    const auto kind =
        static_cast<std::uint32_t>(integerValueOf(safeValueForKey(kept.revoked, "m_uiMessageType")));
    return revoke::noticeText(
        time, name, revoke::summary(kind, stringValue(safeValueForKey(kept.revoked, "m_nsContent"))));
}

void set(const objc::Object* message, const char* setter, auto value) {
    guardedPerform(message, objc::sel(setter), value);
}

// The local notice, through the host's own message class; nothing where the host cannot make one.
objc::Ref<> makeNotice(const objc::Object* revoke, const Kept& kept, std::uint32_t createTime) {
    objc::Class cls = messageClass.get();
    if (!cls) return nullptr;
    objc::Ref<> notice =
        guardedCall<objc::Ref<>>(cls->createInstance(), kInitWithMsgType, kNoticeType).value_or(nullptr);
    if (!notice) return nullptr;
    set(notice, "setM_nsFromUsr:", safeValueForKey(kept.revoked, "m_nsFromUsr").get());
    set(notice, "setM_nsToUsr:", safeValueForKey(kept.revoked, "m_nsToUsr").get());
    set(notice, "setM_nsContent:", NSString::make(noticeContent(revoke, kept)).get());
    set(notice, "setM_uiStatus:", kNoticeStatus);
    set(notice, "setM_uiCreateTime:", static_cast<unsigned int>(createTime));
    if (auto id = revoke::noticeServerId(integerValueOf(safeValueForKey(kept.revoked, "m_n64MesSvrID"))))
        set(notice, "setM_n64MesSvrID:", *id);
    return notice;
}

void insertNotice(const objc::Object* revoke, const Kept& kept) {
    const std::uint32_t createTime = revoke::noticeCreateTime(timeOf(kept.revoked));
    objc::Ref<> notice = makeNotice(revoke, kept, createTime);
    if (!notice) return;
    auto chat = NSString::make(kept.chat);
    if (objc::respondsToSelector(kept.messages, kAddLocalMsg))
        guardedPerform(kept.messages, kAddLocalMsg, chat.get(), notice.get(), false, false);
    else
        guardedPerform(kept.messages, kAddLocalMsgAtTime, chat.get(), notice.get(),
                       static_cast<unsigned int>(createTime));
}

objc::Slot<void(objc::id)> previousOnRevokeMsg;

void onRevokeMsg(objc::Object* self, objc::SEL cmd, objc::Object* revoke) {
    auto kept = objc::guarded([&] { return keptRevoke(revoke); }, std::optional<Kept>());
    if (!kept) {
        previousOnRevokeMsg(self, cmd, revoke);
        return;
    }
    // Taken from the host now: the withdrawn message stays, with or without a notice.
    objc::guard([&] { insertNotice(revoke, *kept); });
}

}  // namespace

void installRevokeInterception() {
    objc::hookMessage("MessageRevokeMgr", "onRevokeMsg:", onRevokeMsg, previousOnRevokeMsg);
}

}  // namespace zn
