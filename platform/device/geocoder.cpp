/*
 * Answers geocoding requests from a fixed list of places. The query is matched against each place
 * name, and each match becomes a placemark. The completion handler is called later on the main
 * queue with the placemarks, or with a no-result error. The placemark and geocoder classes are
 * defined with the runtime along with this file's statics.
 */
#include "platform/device/geocoder.h"

#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"

namespace device {

const std::vector<Place>& gazetteer() {
    // Built once, on the first call, and kept for the process; matches come back in this order.
    static const std::vector<Place> places = {
        {"北京市东城区天安门广场", {39.9054, 116.3976}}, {"上海市黄浦区外滩", {31.2400, 121.4900}},
        {"广州市海珠区广州塔", {23.1064, 113.3245}},     {"深圳市南山区深圳湾公园", {22.5160, 113.9430}},
        {"杭州市西湖区西湖", {30.2460, 120.1500}},       {"成都市锦江区春熙路", {30.6570, 104.0810}},
    };
    return places;
}

}  // namespace device

struct CLPlacemarkMethods {
    static CLPlacemark* mark(objc::Object* self) { return static_cast<CLPlacemark*>(self); }
    static objc::Ref<> location(objc::Object* self, objc::SEL) { return mark(self)->location_; }
    static objc::Ref<> name(objc::Object* self, objc::SEL) { return mark(self)->name_; }
    static objc::Class define() {
        return objc::ClassBuilder<CLPlacemark>("CLPlacemark", objc::rootClass())
            .method("location", location)
            .method("name", name)
            .get();
    }
};

objc::Class CLPlacemark::staticClass() {
    static const objc::Class cls = CLPlacemarkMethods::define();
    return cls;
}

objc::Ref<CLPlacemark> CLPlacemark::make(std::string_view name, CLLocationCoordinate2D coordinate) {
    auto made = objc::cast<CLPlacemark>(staticClass()->createInstance());
    made->name_ = NSString::make(name);
    // The placemark's location has zero altitude, accuracy 100 both ways, course and speed -1, and
    // no date, so initFull stamps it with the time of creation.
    made->location_ = CLLocation::make(coordinate, 0, 100, 100, -1, -1, nullptr);
    return made;
}

std::string CLPlacemark::name() const {
    return stringValue(objc::send<objc::Ref<>>(this, "name")).value_or("");
}

namespace {

objc::Ref<NSArray> placesMatching(const std::string& query) {
    std::vector<objc::Ref<>> found;
    // Matching runs both ways: "西湖" is inside "杭州市西湖区西湖", and a longer address that holds a whole
    // place name also matches. The empty check matters because an empty query is found in every
    // name.
    if (!query.empty())
        for (const auto& place : device::gazetteer())
            if (place.name.find(query) != std::string::npos || query.find(place.name) != std::string::npos)
                found.push_back(CLPlacemark::make(place.name, place.coordinate));
    // No match gives nil rather than an empty array, and geocodeAddress treats nil as the error
    // case.
    return found.empty() ? nullptr : NSArray::make(std::move(found));
}

void geocodeAddress(objc::Object*, objc::SEL, objc::Object* address, objc::Object* completion) {
    auto placemarks = placesMatching(stringValue(address).value_or(""));
    objc::Ref<NSError> error;
    if (!placemarks)
        error = NSError::make(kCLErrorDomain, kCLErrorGeocodeFoundNoResult, "No result was found.");
    // The block holds the handler, the results and the error, so the handler runs after this call
    // has returned, never inside it.
    dispatch::mainQueue().async([handler = objc::Ref<>(completion), placemarks, error] {
        invokeBlock(handler.get(), placemarks.get(), error.get());
    });
}

}  // namespace

objc::Class CLGeocoder::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<CLGeocoder>("CLGeocoder", objc::rootClass())
                                       .method("geocodeAddressString:completionHandler:", geocodeAddress)
                                       .get();
    return cls;
}

objc::Ref<CLGeocoder> CLGeocoder::make() {
    return objc::cast<CLGeocoder>(staticClass()->createInstance());
}

namespace {
[[maybe_unused]] const objc::Class registered[] = {CLPlacemark::staticClass(), CLGeocoder::staticClass()};
}  // namespace
