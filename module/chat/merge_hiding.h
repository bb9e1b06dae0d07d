#pragma once
// Hides a message cell's avatar and the sender-name label beside it, and shows them again. Merging only
// brings back what it hid itself, to the state it found: avatars the host or the avatar settings hid stay
// hidden.
#include "module/chat/merge_logic.h"

class UIView;

namespace zn::merge {

void applyHiding(UIView* cell, bool hide, const Settings& settings);

// The first avatar-like view inside `view`, depth first.
UIView* findAvatar(UIView* view);

}  // namespace zn::merge
