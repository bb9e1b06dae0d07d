#pragma once
// When a pan anywhere on a navigation stack goes back: the screens left out by name, and the speeds that
// tell a back swipe from other drags, in general and over web content that scrolls.
#include <string_view>

#include "platform/foundation/geometry.h"

namespace zn::back {

// Whether a screen's class name holds a blacklisted part, ignoring case.
bool isBlacklistedName(std::string_view className);
// A rightward swipe, fast and flat enough.
bool generalRule(CGPoint velocity);
// Over scrollable web content only a swipe from the left edge, faster and flatter, goes back.
bool webRule(CGPoint location, CGPoint velocity);
// A scroll view whose content is taller than its bounds (with a point to spare).
bool scrollsVertically(double contentHeight, double boundsHeight);

}  // namespace zn::back
