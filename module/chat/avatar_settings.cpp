#include "module/chat/avatar_settings.h"

#include "platform/defaults/user_defaults.h"

namespace zn {
namespace {
AvatarSettings snapshot;

double doubleOr(NSUserDefaults* defaults, const char* key, double absent) {
    return defaults->objectForKey(key) ? defaults->doubleForKey(key) : absent;
}
}  // namespace

void snapshotAvatarSettings() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    snapshot = AvatarSettings{
        .roundEnabled = defaults->boolForKey("com.zephyrnook.avatar.round.enabled"),
        .cornerRadius = doubleOr(defaults, "com.zephyrnook.avatar.cornerRadius", 1.0),
        .rotateEnabled = defaults->boolForKey("com.zephyrnook.avatar.rotate.enabled"),
        .rotateSpeed = doubleOr(defaults, "com.zephyrnook.avatar.rotate.speed", 5.0),
    };
}

const AvatarSettings& avatarSettings() { return snapshot; }

}  // namespace zn
