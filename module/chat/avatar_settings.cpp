#include "module/chat/avatar_settings.h"

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"

namespace zn {
namespace {
AvatarSettings snapshot;

double doubleOr(NSUserDefaults* defaults, const NSString* key, double absent) {
    return defaults->objectForKey(key->utf8()) ? defaults->doubleForKey(key->utf8()) : absent;
}
}  // namespace

void snapshotAvatarSettings() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    snapshot = AvatarSettings{
        .roundEnabled = defaults->boolForKey(kZNConfigAvatarRoundEnabled->utf8()),
        .cornerRadius = doubleOr(defaults, kZNConfigAvatarCornerRadius, config_defaults::avatarCornerRadius),
        .rotateEnabled = defaults->boolForKey(kZNConfigAvatarRotateEnabled->utf8()),
        .rotateSpeed = doubleOr(defaults, kZNConfigAvatarRotateSpeed, config_defaults::avatarRotateSpeed),
    };
}

const AvatarSettings& avatarSettings() {
    return snapshot;
}

}  // namespace zn
