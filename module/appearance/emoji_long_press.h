#pragma once
// A long press on the chat input box opens the host's emoji board on its first dynamic tab, the sticker
// search, so that the text typed can be looked up at once.
namespace zn {

inline constexpr double kEmojiTabSelectDelay = 0.01;

// Installer row 7.
void installEmojiLongPress();

}  // namespace zn
