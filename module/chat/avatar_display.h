#pragma once
// Avatar display: avatars hidden per chat kind, rounded corners on every avatar, and the profile avatar's
// spin.
namespace zn {

void installAvatarDisplay();

}  // namespace zn
