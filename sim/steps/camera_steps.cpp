// The device around the app: its camera, the way it is held, and pictures of its screen.
#include <stdexcept>

#include "platform/device/camera.h"
#include "platform/device/capture_session.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/rotation.h"
#include "sim/snapshots.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// "camera on|off|denied": a camera the app may use, none, or one the user has not allowed.
void setCamera(Phone&, const StepArgs& a) {
    using device::CameraState;
    const std::string& state = a[0];
    if (state == "on")
        device::setCameraState(CameraState::available);
    else if (state == "off")
        device::setCameraState(CameraState::absent);
    else if (state == "denied")
        device::setCameraState(CameraState::denied);
    else
        throw std::invalid_argument("camera on|off|denied, not " + state);
    say(Source::device, "camera " + state);
}

// "rotate landscape|portrait": the phone turned; the screens on show hear of it.
void rotate(Phone& phone, const StepArgs& a) {
    if (a[0] != "landscape" && a[0] != "portrait") throw std::invalid_argument("rotate landscape|portrait");
    uikit::rotateInterface(a[0] == "landscape" ? UIInterfaceOrientation::landscapeLeft
                                               : UIInterfaceOrientation::portrait);
    say(Source::device, "turned to " + a[0]);
    phone.wait(0);
}

// "snapshot FILE": the screen as a PNG file.
void snapshot(Phone& phone, const StepArgs& a) {
    writePNG(drawScreen(phone.app().window()), a[0]);
}

// A person sees the camera's light come on and go off; a start that fails shows nothing at all.
[[maybe_unused]] const bool cameraWatched = [] {
    auto* center = NSNotificationCenter::defaultCenter();
    center->addObserver(std::string(AVCaptureSessionDidStartRunningNotification), nullptr,
                        [](NSNotification*) { say(Source::device, "camera filming"); });
    center->addObserver(std::string(AVCaptureSessionDidStopRunningNotification), nullptr,
                        [](NSNotification*) { say(Source::device, "camera stopped"); });
    center->addObserver(std::string(AVCaptureSessionRuntimeErrorNotification), nullptr,
                        [](NSNotification*) { say(Source::device, "camera failed to start"); });
    return true;
}();

const StepRegistration cameraSteps{
    {"camera", {1, false, setCamera}},
    {"rotate", {1, false, rotate}},
    {"snapshot", {1, false, snapshot}},
};

}  // namespace
}  // namespace sim
