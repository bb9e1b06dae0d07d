#include "module/settings/swipe_choices.h"

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"

namespace zn::settings {

std::string_view knownSwipeAction(const std::string* stored) {
    if (stored && (*stored == kRevoke || *stored == kDelete)) return *stored == kRevoke ? kRevoke : kDelete;
    return kQuote;
}

std::string_view swipeActionName(std::string_view action) {
    if (action == kRevoke) return "撤回";
    if (action == kDelete) return "删除";
    return "引用";
}

void carryOverLegacySwipeSettings() {
    NSUserDefaults& defaults = *NSUserDefaults::standardUserDefaults();
    const std::string leftSwipe = kZNConfigLeftSwipeEnabled->utf8();
    if (!defaults.boolForKey("com.zephyrnook.swipeQuote.enabled") || defaults.objectForKey(leftSwipe)) return;
    defaults.setBool(true, leftSwipe);
    auto copy = [&](const char* from, NSString* to) {
        if (auto action = defaults.stringForKey(from)) defaults.setObject(action, to->utf8());
    };
    copy("com.zephyrnook.swipeMyMessage.action", kZNConfigLeftSwipeMyMessageAction);
    copy("com.zephyrnook.swipeOtherMessage.action", kZNConfigLeftSwipeTheirMessageAction);
}

}  // namespace zn::settings
