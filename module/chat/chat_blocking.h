#pragma once
// Blocking chats: messages of a blocked chat are taken out of each incoming batch before the host sees it,
// and each chat's information page gets the switch that blocks it.
namespace zn {

// The installer row.
void installChatBlocking();

}  // namespace zn
