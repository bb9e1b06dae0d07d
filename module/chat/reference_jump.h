#pragma once
// WCHookMessageNavigator: from a quoted message (in a reply bubble, or above the input box while replying)
// to its source in the chat, always on the main thread.
#include "platform/objc/runtime.h"

namespace zn::navigator {

// Nil, a tap recogniser on such a view, or the host's input reply preview.
bool senderLooksLikeReferView(objc::Object* sender);
// Whether the chat was taken to the quoted message. From another thread the jump is queued on the main
// queue and waited for at most 5 seconds; a jump that timed out never runs.
bool tryJumpFromCell(objc::Object* cell);
bool tryJumpFromInputTool(objc::Object* inputTool);

// How long a caller off the main thread waits for the jump.
inline constexpr double kMainThreadPatience = 5;

}  // namespace zn::navigator
