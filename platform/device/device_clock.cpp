#include "platform/device/device_clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/dispatch/clock.h"
#include "platform/text/time_zone.h"

namespace device {
namespace {

// The wall clock is the platform clock plus this offset; not a number until the first reading or setting.
std::atomic<double> offset{std::numeric_limits<double>::quiet_NaN()};

double machineNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double now() {
    const double platformNow = dispatch::now();
    double shift = offset.load();
    if (std::isnan(shift)) {
        const double fromMachine = machineNow() - platformNow;
        // Whoever reads first fixes the offset; a setting made meanwhile wins.
        if (offset.compare_exchange_strong(shift, fromMachine)) shift = fromMachine;
    }
    return platformNow + shift;
}

void setNow(double secondsSince1970) {
    offset.store(secondsSince1970 - dispatch::now());
}

std::string timeZone() {
    return text::localTimeZoneName();
}

void setTimeZone(std::string_view name) {
    text::setLocalTimeZone(name);
}

}  // namespace device
