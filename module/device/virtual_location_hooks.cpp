// While the virtual location is on, the app and everything else in the process see the stored point: every
// location object answers it, the app's own callback gets it, and starting a location manager starts the
// simulated updates instead of the positioning hardware.
#include "module/device/device_hooks.h"
#include "module/device/device_keys.h"
#include "module/device/virtual_location.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"

namespace zn {
namespace virtual_location {

bool isOn() {
    return NSUserDefaults::standardUserDefaults()->boolForKey(device_keys::kFakeLocationEnabled);
}

CLLocationCoordinate2D storedPoint() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    return {defaults->doubleForKey(device_keys::kFakeLocationLatitude),
            defaults->doubleForKey(device_keys::kFakeLocationLongitude)};
}

}  // namespace virtual_location

namespace {

using namespace virtual_location;

objc::Slot<void(objc::id, objc::id, objc::id)> previousDidUpdateToLocation;
objc::Slot<void()> previousStartUpdating, previousStopUpdating;
objc::Slot<int()> previousAuthorizationStatus;
objc::Slot<CLLocationCoordinate2D()> previousCoordinate;
objc::Slot<double()> previousAltitude, previousHorizontalAccuracy, previousVerticalAccuracy;

void didUpdateToLocation(objc::Object* self, objc::SEL cmd, objc::Object* manager, objc::Object* location,
                         objc::Object* oldLocation) {
    if (!isOn()) return previousDidUpdateToLocation(self, cmd, manager, location, oldLocation);
    auto stored = CLLocation::make(storedPoint(), kAltitude, kHorizontalAccuracy, kVerticalAccuracy, 0, 0,
                                   NSDate::now().get());
    previousDidUpdateToLocation(self, cmd, manager, stored.get(), oldLocation);
}

void startUpdating(objc::Object* self, objc::SEL cmd) {
    auto* manager = objc::cast<CLLocationManager>(self);
    if (!isOn() || !manager) return previousStartUpdating(self, cmd);
    startSimulatedUpdates(manager);
}

// Stopping stops the hardware only: simulated updates go on for the life of the manager.
void stopUpdating(objc::Object* self, objc::SEL cmd) {
    previousStopUpdating(self, cmd);
}

int authorizationStatus(objc::Object* self, objc::SEL cmd) {
    return isOn() ? static_cast<int>(CLAuthorizationStatus::authorizedWhenInUse)
                  : previousAuthorizationStatus(self, cmd);
}

CLLocationCoordinate2D coordinate(objc::Object* self, objc::SEL cmd) {
    return isOn() ? storedPoint() : previousCoordinate(self, cmd);
}

template <objc::Slot<double()>& Previous, double Fixed>
double fixedWhileOn(objc::Object* self, objc::SEL cmd) {
    return isOn() ? Fixed : Previous(self, cmd);
}

}  // namespace

CLLocationCoordinate2D virtual_location::trueCoordinate(CLLocation* location) {
    if (!location) return {};
    if (!previousCoordinate) return location->coordinate();
    return previousCoordinate(location, objc::sel("coordinate"));
}

void installVirtualLocationHooks() {
    objc::hookMessage("MMLocationMgr",
                      "locationManager:didUpdateToLocation:fromLocation:", didUpdateToLocation,
                      previousDidUpdateToLocation);
    objc::hookMessage("CLLocationManager", "startUpdatingLocation", startUpdating, previousStartUpdating);
    objc::hookMessage("CLLocationManager", "stopUpdatingLocation", stopUpdating, previousStopUpdating);
    objc::hookMessage("CLLocationManager", "authorizationStatus", authorizationStatus,
                      previousAuthorizationStatus);
    objc::hookMessage("CLLocation", "coordinate", coordinate, previousCoordinate);
    objc::hookMessage("CLLocation", "altitude", fixedWhileOn<previousAltitude, kAltitude>, previousAltitude);
    objc::hookMessage("CLLocation", "horizontalAccuracy",
                      fixedWhileOn<previousHorizontalAccuracy, kHorizontalAccuracy>,
                      previousHorizontalAccuracy);
    objc::hookMessage("CLLocation", "verticalAccuracy",
                      fixedWhileOn<previousVerticalAccuracy, kVerticalAccuracy>, previousVerticalAccuracy);
}

}  // namespace zn
