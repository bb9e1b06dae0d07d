#pragma once
// The app's message manager service: chats with their messages in arrival order. Adding a message stores it,
// posts kMessageAddedNotification for the screens that show the chat, and then tells AsyncOnAddMsg:MsgWrap:
// through the runtime, where hooks see it.
#include <cstddef>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host/message.h"

namespace host {

// Posted by the manager, on the adding thread, with the chat's name under "chat" and the message under
// "message" in its user info.
inline constexpr const char* kMessageAddedNotification = "MMMessageAddedNotification";
// Posted when a message is put in among the others or replaced, with the chat's name under "chat": screens
// showing the chat take its list again.
inline constexpr const char* kMessageListChangedNotification = "MMMessageListChangedNotification";

class CMessageMgr : public objc::Object {
public:
    static constexpr const char* kClassName = "CMessageMgr";
    static objc::Class staticClass();

    CMessageMgr();

    std::vector<objc::Ref<CMessageWrap>> messages(std::string_view chat) const;
    // Nothing when the chat holds no message with that server id.
    objc::Ref<CMessageWrap> find(std::string_view chat, long long serverId) const;
    // Messages that others added to the chat since it was created.
    std::size_t unreadCount(std::string_view chat) const;

    // Gives the message a server id and a time when it has none, and appends it to the chat.
    void store(std::string_view chat, CMessageWrap* message);
    // A message made on the phone, put in after the chat's messages of the same time or earlier.
    void insertLocal(std::string_view chat, CMessageWrap* message);
    // Puts `replacement` where `message` stood; whether the chat held it.
    bool replace(std::string_view chat, const CMessageWrap* message, CMessageWrap* replacement);
    void countUnread(std::string_view chat, const CMessageWrap* message);
    // The result of a game sticker the user sends: 1 to 3 for rock-paper-scissors, 4 to 9 for a die.
    unsigned int drawGameResult(unsigned int gameType);

private:
    struct Chat {
        std::vector<objc::Ref<CMessageWrap>> messages;
        std::size_t unread = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Chat, std::less<>> chats_;
    long long nextServerId_ = 7'100'000'000'000'000'001;
    std::minstd_rand random_;
};

}  // namespace host
