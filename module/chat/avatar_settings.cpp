#include "module/chat/avatar_settings.h"

#include <algorithm>
#include <cmath>

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"

namespace zn {
namespace {
AvatarSettings snapshot;

double doubleOr(NSUserDefaults* defaults, const NSString* key, double absent) {
    return defaults->objectForKey(key->utf8()) ? defaults->doubleForKey(key->utf8()) : absent;
}
// A stored NaN reads as the default, like an absent value.
double clamped(double value, double low, double high, double fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}
}  // namespace

void snapshotAvatarSettings() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    const double ratio = doubleOr(defaults, kZNConfigAvatarCornerRadius, config_defaults::avatarCornerRadius);
    const double speed = doubleOr(defaults, kZNConfigAvatarRotateSpeed, config_defaults::avatarRotateSpeed);
    snapshot = AvatarSettings{
        .roundEnabled = defaults->boolForKey(kZNConfigAvatarRoundEnabled->utf8()),
        .cornerRadius = clamped(ratio, 0.0, 1.0, config_defaults::avatarCornerRadius),
        .rotateEnabled = defaults->boolForKey(kZNConfigAvatarRotateEnabled->utf8()),
        .rotateSpeed = clamped(speed, 1.0, 10.0, config_defaults::avatarRotateSpeed),
    };
}

const AvatarSettings& avatarSettings() {
    return snapshot;
}

namespace avatar {

double cornerRadius(double width, double height, double ratio) {
    const double half = std::min(width, height) / 2;
    return ratio >= 0.99 ? half : half * ratio;
}

std::uint32_t scaledCornerSize(std::uint32_t size, double ratio) {
    return static_cast<std::uint32_t>(static_cast<float>(ratio) * static_cast<float>(size));
}

double turnDuration(double speed) {
    return 12 - speed;
}

}  // namespace avatar
}  // namespace zn
