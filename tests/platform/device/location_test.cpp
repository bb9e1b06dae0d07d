// Location managers deliver the hardware's fixes to their delegate every second while updating.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/location.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"

namespace {

using ::testing::ElementsAre;

// Delegate built at runtime: it records each delivered location's coordinate with the virtual time
// it arrived.
struct Listener : objc::Object {
    std::vector<std::pair<double, CLLocationCoordinate2D>> fixes;

    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<Listener>("LocationTestListener", objc::rootClass())
                .method(
                    "locationManager:didUpdateLocations:",
                    +[](objc::Object* self, objc::SEL, objc::Object*, objc::Object* locations) {
                        for (const auto& l : objc::cast<NSArray>(locations)->items())
                            static_cast<Listener*>(self)->fixes.emplace_back(
                                dispatch::now(), objc::cast<CLLocation>(l.get())->coordinate());
                    })
                .get();
        return cls;
    }
};

class Positioning : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        // The manager gets the listener as its delegate before any test starts updating.
        manager->setDelegate(listener.get());
    }
    objc::Ref<Listener> listener = objc::cast<Listener>(Listener::staticClass()->createInstance());
    objc::Ref<CLLocationManager> manager = CLLocationManager::make();
};

TEST_F(Positioning, FixesComeAtOnceThenEverySecondFromWhereTheDeviceIs) {
    const CLLocationCoordinate2D here{31.23, 121.47}, there{31.24, 121.48};
    device::LocationHardware::place(here);
    // starts is compared against its value here because the hardware's counter persists across
    // tests.
    const std::size_t startsBefore = device::LocationHardware::starts();
    manager->startUpdatingLocation();
    // A second start while already updating must not restart the hardware, as the starts check
    // below confirms.
    manager->startUpdatingLocation();
    EXPECT_TRUE(listener->fixes.empty()) << "nothing inside the call";
    // The first fix is due at time 0 but arrives only once the run loop runs, then one arrives
    // each second.
    dispatch::advance(1);
    // Moving the device between fixes shows that each fix reads the hardware's position at that
    // moment.
    device::LocationHardware::place(there);
    dispatch::advance(1);
    manager->stopUpdatingLocation();
    // After stopping, five more seconds bring no fixes.
    dispatch::advance(5);
    using Fix = std::pair<double, CLLocationCoordinate2D>;
    EXPECT_THAT(listener->fixes, ElementsAre(Fix{0, here}, Fix{1, here}, Fix{2, there}));
    EXPECT_EQ(device::LocationHardware::starts(), startsBefore + 1)
        << "a second start while updating is no start";
}

TEST_F(Positioning, AManagerThatGoesStopsTheHardware) {
    manager->startUpdatingLocation();
    dispatch::advance(1);
    // Dropping the last reference destroys the manager, which must stop the hardware, so no fixes
    // follow.
    manager = nullptr;
    const auto delivered = listener->fixes.size();
    dispatch::advance(5);
    EXPECT_EQ(listener->fixes.size(), delivered);
}

TEST_F(Positioning, PermissionIsAskedOnceAndAnsweredAsThePersonChose) {
    EXPECT_EQ(manager->authorizationStatus(), CLAuthorizationStatus::notDetermined);
    device::LocationHardware::setPermission(CLAuthorizationStatus::denied);
    // The first request takes the answer the hardware gives.
    objc::send<void>(manager.get(), "requestWhenInUseAuthorization");
    EXPECT_EQ(manager->authorizationStatus(), CLAuthorizationStatus::denied);
    // Changing the hardware's answer later has no effect, since the request is not asked again.
    device::LocationHardware::setPermission(CLAuthorizationStatus::authorizedWhenInUse);
    objc::send<void>(manager.get(), "requestWhenInUseAuthorization");
    EXPECT_EQ(manager->authorizationStatus(), CLAuthorizationStatus::denied) << "asked only once";
}

TEST(Location, KeepsWhatItWasMadeWith) {
    auto when = NSDate::withTimeIntervalSince1970(1'700'000'000);
    auto l = CLLocation::make({1.5, -2.5}, 12, 5, 3, 90, 1.2, when.get());
    EXPECT_EQ(l->coordinate(), (CLLocationCoordinate2D{1.5, -2.5}));
    EXPECT_EQ(l->altitude(), 12);
    EXPECT_EQ(l->horizontalAccuracy(), 5);
    EXPECT_EQ(l->verticalAccuracy(), 3);
    EXPECT_EQ(l->course(), 90);
    EXPECT_EQ(l->speed(), 1.2);
    // The timestamp is the very date passed in, compared by identity.
    EXPECT_EQ(l->timestamp().get(), when.get());
}

}  // namespace
