#include "module/gestures/touch_trail_rules.h"

#include <algorithm>

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsstring.h"

namespace zn::trail {
namespace {

constexpr double kDefaultSize = 20, kDefaultDuration = 0.8;
constexpr double kIntervalBase = 0.21, kDensityScale = 500, kUnsetInterval = 0.11, kLeastInterval = 0.01;

double readDouble(const NSString* key) {
    return NSUserDefaults::standardUserDefaults()->doubleForKey(key->utf8());
}
bool readBool(const NSString* key) {
    return NSUserDefaults::standardUserDefaults()->boolForKey(key->utf8());
}

}  // namespace

Rgba markerColor(Rgba stored) {
    bool unset = stored.red == 0 && stored.green == 0 && stored.blue == 0 && stored.alpha == 0;
    return unset ? Rgba{1, 0, 0, 1} : stored;
}

double markerSize(double stored) {
    return stored == 0 ? kDefaultSize : stored;
}

double dotDuration(double stored) {
    return stored == 0 ? kDefaultDuration : stored;
}

double tailInterval(double density) {
    double interval = density == 0 ? kUnsetInterval : kIntervalBase - density / kDensityScale;
    return std::max(interval, kLeastInterval);
}

bool displayState(bool enabled, bool onlyWhenRecording, bool captured) {
    return enabled && (!onlyWhenRecording || captured);
}

Settings readSettings() {
    Settings s;
    s.color =
        markerColor({readDouble(kZNConfigTouchTrailColorRed), readDouble(kZNConfigTouchTrailColorGreen),
                     readDouble(kZNConfigTouchTrailColorBlue), readDouble(kZNConfigTouchTrailColorAlpha)});
    s.size = markerSize(readDouble(kZNConfigTouchTrailSize));
    s.border = readBool(kZNConfigTouchTrailBorderEnabled);
    s.tail = readBool(kZNConfigTouchTrailTailEnabled);
    s.interval = tailInterval(readDouble(kZNConfigTouchTrailTailDensity));
    s.duration = dotDuration(readDouble(kZNConfigTouchTrailTailDuration));
    s.picture = readBool(kZNConfigTouchTrailCustomImageEnabled);
    if (s.picture)
        s.picturePath = stringValue(NSUserDefaults::standardUserDefaults()
                                        ->stringForKey(kZNConfigTouchTrailCustomImagePath->utf8())
                                        .get())
                            .value_or("");
    s.cornerRatio = readDouble(kZNConfigTouchTrailCustomImageCornerRadius);
    return s;
}

}  // namespace zn::trail
