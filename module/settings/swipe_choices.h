#pragma once
// The swipe actions as the utilities page shows and stores them, and the older single-switch swipe settings
// it carries over.
#include <string>
#include <string_view>

namespace zn::settings {

inline constexpr std::string_view kQuote = "quote", kRevoke = "revoke", kDelete = "delete";

// The stored action as the page treats it: "quote", "revoke" or "delete"; anything else (or nothing) is
// "quote".
std::string_view knownSwipeAction(const std::string* stored);
// "引用", "撤回" or "删除".
std::string_view swipeActionName(std::string_view action);

// While the old quote switch is on and the left-swipe switch was never stored: left swipe on, with the old
// actions copied to the left-swipe keys. The old keys stay.
void carryOverLegacySwipeSettings();

}  // namespace zn::settings
