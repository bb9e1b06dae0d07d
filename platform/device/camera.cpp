/*
 * Keeps the camera's state in one atomic value that any thread can read or set, and paints each
 * synthetic frame pixel by pixel.
 */
#include "platform/device/camera.h"

#include <atomic>
#include <cmath>

namespace device {
namespace {
std::atomic<CameraState> state{CameraState::available};
}  // namespace

CameraState cameraState() {
    return state.load();
}
void setCameraState(CameraState s) {
    state.store(s);
}

CameraFrame filmFrame(long number, long width, long height) {
    CameraFrame frame{width, height, number,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    // A light that sweeps across the picture once every ten seconds of film.
    double sweep = std::fmod(static_cast<double>(number) / 300.0, 1.0);
    std::uint8_t* p = frame.bgra.data();
    for (long y = 0; y < height; ++y) {
        double fy = static_cast<double>(y) / static_cast<double>(height);
        for (long x = 0; x < width; ++x, p += 4) {
            double fx = static_cast<double>(x) / static_cast<double>(width);
            // Light is 1.0 where x/width equals the sweep and falls to about 0.56 far from it. At
            // frame 150 the sweep is 0.5: the middle column gets full light and the left edge
            // about 0.56.
            double light = 0.55 + 0.45 * std::exp(-std::pow((fx - sweep) * 4, 2));
            // Rows below 62% of the height are ground; with 360 rows, that is rows 224 to 359.
            bool ground = fy > 0.62;
            p[0] = static_cast<std::uint8_t>((ground ? 60 : 200 - 80 * fy) * light);   // blue
            p[1] = static_cast<std::uint8_t>((ground ? 110 : 170 - 40 * fy) * light);  // green
            p[2] = static_cast<std::uint8_t>((ground ? 90 : 120) * light);             // red
            p[3] = 255;
        }
    }
    return frame;
}

}  // namespace device
