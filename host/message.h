#pragma once
// One chat message as the app keeps it, and the payment details an envelope message carries.
#include <string_view>

#include "platform/foundation/nsstring.h"

namespace host {

namespace messageType {
inline constexpr unsigned int text = 1;
inline constexpr unsigned int picture = 3;
inline constexpr unsigned int sticker = 47;
inline constexpr unsigned int appMessage = 49;  // links and app messages, envelopes among them
inline constexpr unsigned int system = 10000;   // a notice the app shows in the chat, such as a revoke's
}  // namespace messageType

class WCPayInfoItem : public objc::Object {
public:
    static constexpr const char* kClassName = "WCPayInfoItem";
    static objc::Class staticClass();
    static objc::Ref<WCPayInfoItem> make(std::string_view nativeUrl);

    objc::Ref<NSString> nativeUrl;  // m_c2cNativeUrl
};

// Made by the app with make, or through the runtime as alloc + initWithMsgType: and the field setters.
class CMessageWrap : public objc::Object {
public:
    static constexpr const char* kClassName = "CMessageWrap";
    static objc::Class staticClass();
    static objc::Ref<CMessageWrap> make(unsigned int type, std::string_view from, std::string_view to,
                                        std::string_view content);

    unsigned int type = 0;             // m_uiMessageType
    objc::Ref<NSString> content;       // m_nsContent
    objc::Ref<NSString> fromUser;      // m_nsFromUsr
    objc::Ref<NSString> toUser;        // m_nsToUsr
    objc::Ref<NSString> groupSender;   // m_nsRealChatUsr: who in a group sent it
    unsigned int createTime = 0;       // m_uiCreateTime, seconds since 1970
    unsigned int status = 0;           // m_uiStatus: 2 sending, 3 received unread, 4 read
    long long serverId = 0;            // m_n64MesSvrID
    objc::Ref<WCPayInfoItem> payInfo;  // m_oWCPayInfoItem
    unsigned int gameType = 0;         // m_uiGameType: 1 rock-paper-scissors, 2 die
    unsigned int gameContent = 0;      // m_uiGameContent: the result, 1 to 9
    objc::Ref<NSString> emoticonMD5;   // m_nsEmoticonMD5
    objc::Ref<CMessageWrap> quoted;    // referHostMsg: the message a reply quotes
};

}  // namespace host
