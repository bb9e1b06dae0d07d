#pragma once
// Positioning: locations, location managers that deliver fixes to their delegate, and the device's
// positioning hardware, which a test or the simulator places and whose starts it counts.
#include <cstddef>
#include <memory>

#include "platform/device/repeating_timer.h"
#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsstring.h"
#include "platform/objc/runtime.h"

struct CLLocationCoordinate2D {
    double latitude = 0, longitude = 0;
    friend bool operator==(const CLLocationCoordinate2D&, const CLLocationCoordinate2D&) = default;
};
template <>
struct objc::StructEncoding<CLLocationCoordinate2D> {
    static constexpr std::string_view value = "{CLLocationCoordinate2D=dd}";
};

enum class CLAuthorizationStatus : int {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4
};

class CLLocation : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithCoordinate:altitude:horizontalAccuracy:verticalAccuracy:course:speed:timestamp:
    static objc::Ref<CLLocation> make(CLLocationCoordinate2D coordinate, double altitude,
                                      double horizontalAccuracy, double verticalAccuracy, double course,
                                      double speed, NSDate* timestamp);

    // Through the runtime, so hooks on CLLocation are seen.
    CLLocationCoordinate2D coordinate() const {
        return objc::send<CLLocationCoordinate2D>(this, "coordinate");
    }
    double altitude() const { return objc::send<double>(this, "altitude"); }
    double horizontalAccuracy() const { return objc::send<double>(this, "horizontalAccuracy"); }
    double verticalAccuracy() const { return objc::send<double>(this, "verticalAccuracy"); }
    // The values it was made with, whatever hooks say.
    CLLocationCoordinate2D madeCoordinate() const { return coordinate_; }
    double course() const { return course_; }
    double speed() const { return speed_; }
    const objc::Ref<NSDate>& timestamp() const { return timestamp_; }

private:
    friend struct CLLocationMethods;
    CLLocationCoordinate2D coordinate_;
    double altitude_ = 0, horizontalAccuracy_ = -1, verticalAccuracy_ = -1, course_ = -1, speed_ = -1;
    objc::Ref<NSDate> timestamp_;
};

class CLLocationManager : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<CLLocationManager> make();
    ~CLLocationManager() override;

    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    // Held weakly.
    void setDelegate(objc::Object* d) { objc::send<void(objc::id)>(this, "setDelegate:", d); }
    void startUpdatingLocation() { objc::send<void>(this, "startUpdatingLocation"); }
    void stopUpdatingLocation() { objc::send<void>(this, "stopUpdatingLocation"); }
    CLAuthorizationStatus authorizationStatus() const {
        return static_cast<CLAuthorizationStatus>(objc::send<int>(this, "authorizationStatus"));
    }
    bool isUpdating() const { return updates_ != nullptr; }

private:
    friend struct CLLocationManagerMethods;
    void deliverFix();

    objc::WeakRef<objc::Object> delegate_;
    std::shared_ptr<device::RepeatingTimer> updates_;
};

namespace device {

// The positioning hardware. While a manager is updating, it reads a fix at once and then every second, at
// the place set here, and hands it to the manager's delegate on the main queue. Asking for permission grants
// `whenInUse` unless the person was set to refuse.
struct LocationHardware {
    static constexpr double kFixInterval = 1;
    static constexpr double kAccuracy = 10;

    static void place(CLLocationCoordinate2D where);
    static CLLocationCoordinate2D position();
    static void setPermission(CLAuthorizationStatus answer);  // what the person answers; the default grants
    // How many times a manager started the hardware, since the process began.
    static std::size_t starts();
};

}  // namespace device
