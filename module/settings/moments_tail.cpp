#include "module/settings/moments_tail.h"

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"

namespace zn::settings {
namespace {

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

void takeOverLegacyTail() {
    auto legacy = objc::cast<NSString>(defaults().objectForKey(kLegacyTailKey));
    if (!legacy) return;
    if (!defaults().objectForKey(kZNConfigTimeLineMessageTailText->utf8()) && !legacy->utf8().empty())
        defaults().setObject(legacy, kZNConfigTimeLineMessageTailText->utf8());
    defaults().removeObjectForKey(kLegacyTailKey);
}

}  // namespace

std::string momentsTail() {
    takeOverLegacyTail();
    auto stored = objc::cast<NSString>(defaults().objectForKey(kZNConfigTimeLineMessageTailText->utf8()));
    return stored && !stored->utf8().empty() ? stored->utf8() : std::string(kDefaultTail);
}

void setMomentsTail(std::string_view text) {
    if (text.empty()) return;
    defaults().setObject(NSString::make(text), kZNConfigTimeLineMessageTailText->utf8());
}

}  // namespace zn::settings
