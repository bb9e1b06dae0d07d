#pragma once
// The touch trail's settings as drawing reads them, with their stand-ins for unset values, and the rules
// derived from them: when to draw at all, and how often a moving finger leaves a tail dot.
#include <string>

namespace zn::trail {

struct Rgba {
    double red = 0, green = 0, blue = 0, alpha = 0;
};

// Unset (all four 0) is red.
Rgba markerColor(Rgba stored);
// Unset (0) is 20 points.
double markerSize(double stored);
// Unset (0) is 0.8 seconds.
double dotDuration(double stored);
// Seconds between two dots of one finger: 0.21 - density / 500 (0.11 when unset), never below 0.01.
double tailInterval(double density);
// Draw now: the trail on, and either always or while the screen is captured.
bool displayState(bool enabled, bool onlyWhenRecording, bool captured);

// Everything one event's drawing needs, read once per event.
struct Settings {
    Rgba color;
    double size = 20;
    bool border = false;
    bool tail = false;
    double interval = 0.11;
    double duration = 0.8;
    bool picture = false;
    std::string picturePath;
    double cornerRatio = 0;
};
Settings readSettings();

}  // namespace zn::trail
