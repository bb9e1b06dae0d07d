#pragma once
// The avatar rounding and rotation settings, read once when the module loads, and what follows from them.
#include <cstdint>

#include "module/core/config/config_keys.h"

namespace zn {

struct AvatarSettings {
    bool roundEnabled = false;
    double cornerRadius = config_defaults::avatarCornerRadius;  // share of a full circle, 0..1
    bool rotateEnabled = false;
    double rotateSpeed = config_defaults::avatarRotateSpeed;  // 1 slow … 10 fast
};

// Values stored out of their ranges are brought into them, so no spin lasts 0 s or less and no corner
// has a negative radius.
void snapshotAvatarSettings();
const AvatarSettings& avatarSettings();

namespace avatar {
// The radius for a view of that size: half its shorter side for a full circle, that share of it otherwise.
double cornerRadius(double width, double height, double ratio);
// The corner size handed on to the host when rounding is on.
std::uint32_t scaledCornerSize(std::uint32_t size, double ratio);
// Seconds per full turn.
double turnDuration(double speed);
}  // namespace avatar

}  // namespace zn
