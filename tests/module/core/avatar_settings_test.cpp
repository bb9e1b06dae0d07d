#include <gtest/gtest.h>

#include "module/chat/avatar_settings.h"
#include "platform/defaults/user_defaults.h"

namespace {

TEST(AvatarSettingsSnapshot, AbsentKeysTakeTheirOwnDefaultsAndLaterWritesAreNotSeen) {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, "com.zephyrnook.avatar.rotate.enabled");
    defaults->setDouble(0.25, "com.zephyrnook.avatar.cornerRadius");
    zn::snapshotAvatarSettings();
    defaults->setDouble(0.75, "com.zephyrnook.avatar.cornerRadius");

    const zn::AvatarSettings& s = zn::avatarSettings();
    EXPECT_FALSE(s.roundEnabled);
    EXPECT_TRUE(s.rotateEnabled);
    EXPECT_DOUBLE_EQ(s.cornerRadius, 0.25) << "read once, at load";
    EXPECT_DOUBLE_EQ(s.rotateSpeed, 5.0) << "absent: its own default, not 0";
}

}  // namespace
