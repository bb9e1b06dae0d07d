#pragma once
// The virtual location: its settings, the location objects it reports, and the simulated updates that take
// the place of the positioning hardware for each location manager started while it is on.
#include "platform/device/location.h"

namespace zn::virtual_location {

inline constexpr double kAltitude = 0, kHorizontalAccuracy = 5, kVerticalAccuracy = 3;
inline constexpr double kUpdateInterval = 1, kUpdateLeeway = 0.1;

bool isOn();
CLLocationCoordinate2D storedPoint();

// Delivers one fix at once (on the main queue) and then every second to `manager`'s delegate, replacing any
// updates the manager had. Updates run for the life of the manager; while the feature is off they deliver
// nothing. Safe from any thread.
void startSimulatedUpdates(CLLocationManager* manager);
// Managers with simulated updates running.
std::size_t simulatedUpdateCount();

// The coordinate a location was made with, as CLLocation answers it without the virtual location: what the
// map screen reads from a geocoder's placemarks.
CLLocationCoordinate2D trueCoordinate(CLLocation* location);

}  // namespace zn::virtual_location
