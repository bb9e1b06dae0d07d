#pragma once
// The live camera chat background: the chat screen starts the camera when it appears and after a turn, and
// stops it before a turn and when it closes.

namespace zn {

void installLiveCameraBackground();

}  // namespace zn
