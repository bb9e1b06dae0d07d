/*
 * Implements locations and location managers as runtime classes, along with process-wide
 * positioning hardware state guarded by one mutex. A manager that starts updating creates a
 * repeating timer. Through a weak reference, each tick calls deliverFix, which reads the hardware
 * position and sends a fresh location to the delegate. Authorization is process-wide too: the
 * first request turns notDetermined into the answer the hardware was set to give.
 */
#include "platform/device/location.h"

#include <atomic>
#include <mutex>

#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"

namespace {

std::mutex hardwareMutex;
// Every fix reports this position until a test places the hardware elsewhere.
CLLocationCoordinate2D hardwarePosition{39.9042, 116.4074};
CLAuthorizationStatus permission = CLAuthorizationStatus::notDetermined;
// What a request for permission will grant; setPermission changes this answer, not the current
// status.
CLAuthorizationStatus answer = CLAuthorizationStatus::authorizedWhenInUse;
// Counted across all managers and never reset; it is atomic because starts() reads it without the
// mutex.
std::atomic<std::size_t> hardwareStarts{0};

}  // namespace

struct CLLocationMethods {
    static CLLocation* location(objc::Object* self) { return static_cast<CLLocation*>(self); }

    static objc::Ref<> initFull(objc::Object* self, objc::SEL, CLLocationCoordinate2D coordinate,
                                double altitude, double horizontal, double vertical, double course,
                                double speed, objc::Object* time) {
        CLLocation* l = location(self);
        l->coordinate_ = coordinate;
        l->altitude_ = altitude;
        l->horizontalAccuracy_ = horizontal;
        l->verticalAccuracy_ = vertical;
        l->course_ = course;
        l->speed_ = speed;
        auto* date = objc::cast<NSDate>(time);
        // Without a date, the location is stamped with the time it was initialized.
        l->timestamp_ = date ? objc::Ref<NSDate>(date) : NSDate::now();
        return objc::Ref<>(self);
    }
    static objc::Ref<> initLatLng(objc::Object* self, objc::SEL, double latitude, double longitude) {
        // A location made from latitude and longitude only gets zero altitude and horizontal
        // accuracy, and -1 for vertical accuracy, course and speed.
        return initFull(self, nullptr, {latitude, longitude}, 0, 0, -1, -1, -1, nullptr);
    }
    static CLLocationCoordinate2D coordinate(objc::Object* self, objc::SEL) {
        return location(self)->coordinate_;
    }
    static double altitude(objc::Object* self, objc::SEL) { return location(self)->altitude_; }
    static double horizontal(objc::Object* self, objc::SEL) { return location(self)->horizontalAccuracy_; }
    static double vertical(objc::Object* self, objc::SEL) { return location(self)->verticalAccuracy_; }
    static double course(objc::Object* self, objc::SEL) { return location(self)->course_; }
    static double speed(objc::Object* self, objc::SEL) { return location(self)->speed_; }
    static objc::Ref<> timestamp(objc::Object* self, objc::SEL) { return location(self)->timestamp_; }

    static objc::Class define() {
        return objc::ClassBuilder<CLLocation>("CLLocation", objc::rootClass())
            .method("initWithCoordinate:altitude:horizontalAccuracy:verticalAccuracy:course:speed:timestamp:",
                    initFull)
            .method("initWithLatitude:longitude:", initLatLng)
            .method("coordinate", coordinate)
            .method("altitude", altitude)
            .method("horizontalAccuracy", horizontal)
            .method("verticalAccuracy", vertical)
            .method("course", course)
            .method("speed", speed)
            .method("timestamp", timestamp)
            .get();
    }
};

objc::Class CLLocation::staticClass() {
    static const objc::Class cls = CLLocationMethods::define();
    return cls;
}

objc::Ref<CLLocation> CLLocation::make(CLLocationCoordinate2D coordinate, double altitude,
                                       double horizontalAccuracy, double verticalAccuracy, double course,
                                       double speed, NSDate* timestamp) {
    // Initialization goes through the runtime selector rather than setting fields directly, so a
    // hook on that initializer also runs.
    auto made = staticClass()->createInstance();
    return objc::cast<CLLocation>(
        objc::send<objc::Ref<>(CLLocationCoordinate2D, double, double, double, double, double, objc::id)>(
            made.get(),
            "initWithCoordinate:altitude:horizontalAccuracy:verticalAccuracy:course:speed:timestamp:",
            coordinate, altitude, horizontalAccuracy, verticalAccuracy, course, speed, timestamp));
}

struct CLLocationManagerMethods {
    static CLLocationManager* manager(objc::Object* self) { return static_cast<CLLocationManager*>(self); }

    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return manager(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* d) { manager(self)->delegate_ = d; }

    // Starting twice changes nothing; the first fix comes on the main queue, not inside the call.
    static void start(objc::Object* self, objc::SEL) {
        CLLocationManager* m = manager(self);
        if (m->updates_) return;
        ++hardwareStarts;
        // The timer holds the manager only weakly, so a running timer does not keep a released
        // manager alive; once the manager is gone, a tick does nothing.
        objc::WeakRef<CLLocationManager> weak(m);
        m->updates_ = device::RepeatingTimer::start(0, device::LocationHardware::kFixInterval, 0, [weak] {
            if (auto alive = weak.lock()) alive->deliverFix();
        });
    }
    static void stop(objc::Object* self, objc::SEL) {
        CLLocationManager* m = manager(self);
        // Cancelling ends the ticks. Resetting updates_ makes isUpdating false and lets a later
        // start create a fresh timer, which counts as another hardware start. Stopping a manager
        // that is not updating does nothing.
        if (m->updates_) m->updates_->cancel();
        m->updates_.reset();
    }
    static int authorization(objc::Object*, objc::SEL) {
        std::lock_guard lock(hardwareMutex);
        return static_cast<int>(permission);
    }
    static void requestWhenInUse(objc::Object*, objc::SEL) {
        std::lock_guard lock(hardwareMutex);
        // Only the first request decides: once the status leaves notDetermined, neither another
        // request nor a later setPermission changes it.
        if (permission == CLAuthorizationStatus::notDetermined) permission = answer;
    }

    static objc::Class define() {
        return objc::ClassBuilder<CLLocationManager>("CLLocationManager", objc::rootClass())
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("startUpdatingLocation", start)
            .method("stopUpdatingLocation", stop)
            .method("authorizationStatus", authorization)
            .method("requestWhenInUseAuthorization", requestWhenInUse)
            .get();
    }
};

objc::Class CLLocationManager::staticClass() {
    static const objc::Class cls = CLLocationManagerMethods::define();
    return cls;
}

objc::Ref<CLLocationManager> CLLocationManager::make() {
    auto made = objc::cast<CLLocationManager>(staticClass()->createInstance());
    objc::send<objc::Ref<>>(made.get(), "init");
    return made;
}

CLLocationManager::~CLLocationManager() {
    // A manager destroyed while updating cancels its timer, so no more ticks fire for it.
    if (updates_) updates_->cancel();
}

void CLLocationManager::deliverFix() {
    auto d = delegate_.lock();
    // A delegate that does not respond to the update selector gets nothing, and the fix is not
    // kept for later.
    if (!objc::respondsToSelector(d.get(), objc::sel("locationManager:didUpdateLocations:"))) return;
    // Each fix is a new location at the current hardware position. It has accuracy kAccuracy both
    // ways, course -1 and speed 0, is stamped now, and is sent as a one-element array.
    auto fix = CLLocation::make(device::LocationHardware::position(), 0, device::LocationHardware::kAccuracy,
                                device::LocationHardware::kAccuracy, -1, 0, NSDate::now().get());
    objc::send<void(objc::id, objc::id)>(d.get(), "locationManager:didUpdateLocations:", this,
                                         NSArray::make({fix}).get());
}

namespace device {

void LocationHardware::place(CLLocationCoordinate2D where) {
    // From here on, fixes from every updating manager report this position.
    std::lock_guard lock(hardwareMutex);
    hardwarePosition = where;
}
CLLocationCoordinate2D LocationHardware::position() {
    std::lock_guard lock(hardwareMutex);
    return hardwarePosition;
}
void LocationHardware::setPermission(CLAuthorizationStatus a) {
    std::lock_guard lock(hardwareMutex);
    answer = a;
}
std::size_t LocationHardware::starts() {
    return hardwareStarts;
}

}  // namespace device

namespace {
// Initialized with this file's statics, so both classes are defined with the runtime without
// waiting for a first use.
[[maybe_unused]] const objc::Class registered[] = {CLLocation::staticClass(),
                                                   CLLocationManager::staticClass()};
}  // namespace
