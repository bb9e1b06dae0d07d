#pragma once
// The chats the user blocked, and the chat whose screen appeared last, as the user defaults keep them.
#include <optional>
#include <string>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsdictionary.h"

namespace zn::blocked_chats {

inline constexpr const char* kSwitch = "com.zephyrnook.messageIgnore.enabled";
inline constexpr const char* kChatMapKey = "com.zephyrnook.messageIgnore.chatMap";
inline constexpr const char* kCurrentChatKey = "com.zephyrnook.messageIgnore.currentUsr";

bool isOn();
// The stored map, or nothing when it is absent or not a dictionary.
objc::Ref<NSDictionary> storedMap();
// Whether the map blocks the chat: an entry whose value reads as true.
bool blocks(const NSDictionary& map, const objc::Object* chat);
// The chat's entry set, or removed when it is unblocked.
void setBlocked(const std::string& chat, bool blocked);

std::optional<std::string> currentChat();
void setCurrentChat(const std::string& chat);

// Takes the messages of blocked chats out of the batch, in place; only the sender is tested. A message that
// does not answer m_nsFromUsr stays.
void removeBlocked(NSMutableArray& batch, const NSDictionary& map);

}  // namespace zn::blocked_chats
