#pragma once
// The avatar rounding and rotation settings, read once when the module loads.
#include "module/core/config/config_keys.h"

namespace zn {

struct AvatarSettings {
    bool roundEnabled = false;
    double cornerRadius = config_defaults::avatarCornerRadius;  // share of a full circle
    bool rotateEnabled = false;
    double rotateSpeed = config_defaults::avatarRotateSpeed;  // 1 slow … 10 fast
};

void snapshotAvatarSettings();
const AvatarSettings& avatarSettings();

}  // namespace zn
