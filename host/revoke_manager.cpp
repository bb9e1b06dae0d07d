#include "host/revoke_manager.h"

#include <charconv>
#include <optional>
#include <thread>

#include "host/account.h"
#include "host/host_class.h"
#include "host/message_manager.h"
#include "host/send_if_answered.h"

namespace host {
namespace {

std::optional<std::string_view> between(std::string_view text, std::string_view open,
                                        std::string_view close) {
    auto start = text.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    start += open.size();
    auto end = text.find(close, start);
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(start, end - start);
}

std::optional<long long> serverId(std::string_view digits) {
    long long id = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

// The withdrawn message leaves its chat; the replace text stands where it stood.
void onRevokeMsg(objc::Object*, objc::SEL, objc::Object* message) {
    auto* revoke = objc::cast<CMessageWrap>(message);
    Account* account = currentAccount();
    if (!revoke || !revoke->content || !account) return;
    const std::string& content = revoke->content->utf8();
    auto session = between(content, "<session>", "</session>");
    auto digits = between(content, "<newmsgid>", "</newmsgid>");
    auto id = digits ? serverId(*digits) : std::nullopt;
    auto messages = account->service<CMessageMgr>();
    if (!session || !id || !messages) return;
    auto revoked = messages->find(*session, *id);
    if (!revoked) return;
    auto notice = CMessageWrap::make(messageType::system, stringValue(revoked->fromUser).value_or(""),
                                     stringValue(revoked->toUser).value_or(""),
                                     between(content, "<![CDATA[", "]]>").value_or(""));
    notice->createTime = revoked->createTime;
    messages->replace(*session, revoked.get(), notice.get());
}

}  // namespace

objc::Class MessageRevokeMgr::staticClass() {
    static const objc::Class cls =
        HostClass<MessageRevokeMgr>(kClassName, objc::rootClass()).method("onRevokeMsg:", onRevokeMsg).get();
    return cls;
}

std::string revokeContent(std::string_view session, long long newMsgId, std::string_view replaceText) {
    std::string xml = "<sysmsg type=\"revokemsg\"><revokemsg><session>";
    xml.append(session);
    xml += "</session><newmsgid>" + std::to_string(newMsgId) + "</newmsgid><replacemsg><![CDATA[";
    xml.append(replaceText);
    xml += "]]></replacemsg></revokemsg></sysmsg>";
    return xml;
}

objc::Ref<CMessageWrap> deliverRevoke(std::string_view chat, const CMessageWrap& message, bool byUser,
                                      std::string_view replaceText) {
    Account* account = currentAccount();
    const std::string user = account ? account->userName() : std::string();
    auto revoke = CMessageWrap::make(kRevokeMessageType, byUser ? user : chat, byUser ? chat : user,
                                     revokeContent(chat, message.serverId, replaceText));
    if (objc::Ref<> manager = account ? account->service(MessageRevokeMgr::staticClass()) : nullptr)
        std::thread([&] { sendIfAnswered(manager.get(), "onRevokeMsg:", revoke.get()); }).join();
    return revoke;
}

}  // namespace host
