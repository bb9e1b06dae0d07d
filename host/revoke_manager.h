#pragma once
// The app's revoke manager service. When someone withdraws a message, the server sends a system message whose
// content names the chat, the withdrawn message's server id and the text that replaces it; onRevokeMsg: takes
// the message out of its chat and puts the replace text in its place as a notice.
#include <string>
#include <string_view>

#include "platform/objc/runtime.h"

namespace host {

// The kind of the system message that carries a revoke.
inline constexpr unsigned int kRevokeMessageType = 10002;

class MessageRevokeMgr : public objc::Object {
public:
    static constexpr const char* kClassName = "MessageRevokeMgr";
    static objc::Class staticClass();
};

// The content of a revoke system message, as the server words it.
std::string revokeContent(std::string_view session, long long newMsgId, std::string_view replaceText);

class CMessageWrap;
// The server's answer to a withdrawal of `message` from `chat`: its revoke system message reaches the revoke
// manager's onRevokeMsg: on a server thread (a release without the manager ignores it). `byUser`: the user
// withdrew it. The revoke message is returned.
objc::Ref<CMessageWrap> deliverRevoke(std::string_view chat, const CMessageWrap& message, bool byUser,
                                      std::string_view replaceText);

}  // namespace host
