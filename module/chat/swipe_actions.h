#pragma once
// Swipe actions on message bubbles, the jump from a quoted message to its source, and the mention that
// rides along with a reply in a group: one installer row.
#include "platform/objc/runtime.h"

namespace zn {

// The installer row.
void installSwipeActionsAndReferenceJump();

// Added to the message cell class: the swipe recogniser, its gates and its actions.
void addSwipeMethods(objc::Class cellClass);
// The navigator class and the hooks on the taps that show a quoted message and on replies.
void installReferenceJump();

}  // namespace zn
