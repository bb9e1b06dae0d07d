#pragma once
// The device's camera as tests and the simulator set it: whether the device has one, whether the app may
// use it, and what it films: a synthetic picture, a new frame every 1/30 second of the platform clock.
#include <cstdint>
#include <vector>

namespace device {

enum class CameraState {
    available,  // a camera the app may use
    absent,     // the device has no camera
    denied,     // a camera the user has not allowed the app to use
};

// Frames as the camera delivers them: rows top to bottom, four bytes a pixel in the order blue, green,
// red, alpha ('BGRA', 1111970369).
struct CameraFrame {
    long width = 0, height = 0;
    long number = 0;  // counted from 1 for each run of a session
    std::vector<std::uint8_t> bgra;
};

inline constexpr std::uint32_t kPixelFormatBGRA = 1111970369;
inline constexpr double kFrameInterval = 1.0 / 30;
// The medium preset's size, in the sensor's landscape.
inline constexpr long kFrameWidth = 480, kFrameHeight = 360;

CameraState cameraState();
void setCameraState(CameraState state);

// What the camera sees at frame `number`: a sky-to-ground scene whose light drifts slowly, so successive
// frames differ as a filmed room does.
CameraFrame filmFrame(long number, long width = kFrameWidth, long height = kFrameHeight);

}  // namespace device
