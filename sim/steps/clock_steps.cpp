// The device's own settings, its wall clock and its time zone, and the app killed and started again.
#include "platform/device/device_clock.h"
#include "sim/device_settings.h"
#include "sim/relaunch.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// "clock YYYY-MM-DD HH:MM:SS": the wall clock in the device's zone; it runs on with the scenario's clock.
void setClock(Phone&, const StepArgs& a) {
    setWallClock(a[0] + " " + a[1]);
    reportClock();
}

void setZone(Phone&, const StepArgs& a) {
    device::setTimeZone(a[0]);
    reportClock();
}

void restart(Phone&, const StepArgs&) {
    say(Source::device, "the app is killed");
    throw Restart{};
}

const StepRegistration clockSteps{
    {"clock", {2, false, setClock}},
    {"zone", {1, false, setZone}},
    {"restart", {0, false, restart}},
};

}  // namespace
}  // namespace sim
