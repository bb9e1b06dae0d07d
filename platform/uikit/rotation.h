#pragma once
// Turning the device. The interface follows: every window, and every controller view that fills one, takes
// the turned size, and the controllers on screen hear of the turn before and after, as on the platform.
// The screen's own bounds stay in the portrait frame of the hardware.
enum class UIInterfaceOrientation : long {
    portrait = 1,
    portraitUpsideDown = 2,
    landscapeRight = 3,
    landscapeLeft = 4,
};

namespace uikit {

UIInterfaceOrientation interfaceOrientation();
// Sends willRotateToInterfaceOrientation:duration: and viewWillTransitionToSize:withTransitionCoordinator:,
// resizes, then sends didRotateFromInterfaceOrientation: with the orientation left. No change: nothing.
void rotateInterface(UIInterfaceOrientation orientation, double duration = 0.3);

}  // namespace uikit
