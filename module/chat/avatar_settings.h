#pragma once
// The avatar rounding and rotation settings, read once when the module loads.

namespace zn {

struct AvatarSettings {
    bool roundEnabled = false;
    double cornerRadius = 1.0;  // share of a full circle
    bool rotateEnabled = false;
    double rotateSpeed = 5.0;  // 1 slow … 10 fast
};

void snapshotAvatarSettings();
const AvatarSettings& avatarSettings();

}  // namespace zn
