#pragma once
// Turning an address into places: the geocoder answers from a small gazetteer of the device, on the main
// queue, as the platform's answer comes back from its service. A query matches the places whose name holds
// it (or that it holds), in the gazetteer's order; none is an error.
#include <string>
#include <vector>

#include "platform/device/location.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nserror.h"

inline constexpr const char* kCLErrorDomain = "kCLErrorDomain";
inline constexpr long kCLErrorGeocodeFoundNoResult = 8;

class CLPlacemark : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<CLPlacemark> make(std::string_view name, CLLocationCoordinate2D coordinate);

    objc::Ref<CLLocation> location() const { return objc::send<objc::Ref<CLLocation>>(this, "location"); }
    std::string name() const;

private:
    friend struct CLPlacemarkMethods;
    objc::Ref<NSString> name_;
    objc::Ref<CLLocation> location_;
};

class CLGeocoder : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<CLGeocoder> make();
    // geocodeAddressString:completionHandler:; the handler gets the placemarks (nil when none) and an error.
    void geocode(std::string_view address, NSBlock* completion) {
        objc::send<void(objc::id, objc::id)>(
            this, "geocodeAddressString:completionHandler:", NSString::make(address).get(), completion);
    }
};

namespace device {

struct Place {
    std::string name;
    CLLocationCoordinate2D coordinate;
};
const std::vector<Place>& gazetteer();

}  // namespace device
