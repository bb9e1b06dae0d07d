/*
 * Implements map pins and a map view as runtime classes. The view keeps a region and a list of
 * pins, and converts view points to coordinates by linear interpolation across that region. A
 * helper turns sizes in meters into a span, using a fixed number of meters per degree.
 */
#include "platform/device/map_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/foundation.h"
#include "platform/uikit/accessor.h"

namespace {
// Meters in one degree of latitude; this is also one degree of longitude at the equator.
constexpr double kMetersPerDegree = 111'320;
}  // namespace

MKCoordinateRegion MKCoordinateRegionMakeWithDistance(CLLocationCoordinate2D center, double latitudinalMeters,
                                                      double longitudinalMeters) {
    // A degree of longitude shrinks by the cosine of the latitude. At latitude 60 the cosine is
    // 0.5, so 1113.2 meters east-west is 0.02 degrees, while north-south it is 0.01. The 1e-9
    // floor keeps a pole from dividing by zero.
    const double parallel = std::cos(center.latitude * std::numbers::pi / 180);
    return {center,
            {latitudinalMeters / kMetersPerDegree,
             longitudinalMeters / (kMetersPerDegree * std::max(parallel, 1e-9))}};
}

struct MKPointAnnotationMethods {
    static MKPointAnnotation* pin(objc::Object* self) { return static_cast<MKPointAnnotation*>(self); }
    static CLLocationCoordinate2D coordinate(objc::Object* self, objc::SEL) { return pin(self)->coordinate_; }
    static void setCoordinate(objc::Object* self, objc::SEL, CLLocationCoordinate2D c) {
        pin(self)->coordinate_ = c;
    }
    static objc::Class define() {
        objc::ClassBuilder<MKPointAnnotation> b("MKPointAnnotation", objc::rootClass());
        // The title gets generated accessors on title_, so it is read and set through the runtime.
        uikit::addAccessors<&MKPointAnnotation::title_>(b, "title", "setTitle:");
        return b.method("coordinate", coordinate).method("setCoordinate:", setCoordinate).get();
    }
};

objc::Class MKPointAnnotation::staticClass() {
    static const objc::Class cls = MKPointAnnotationMethods::define();
    return cls;
}
objc::Ref<MKPointAnnotation> MKPointAnnotation::make() {
    return objc::cast<MKPointAnnotation>(staticClass()->createInstance());
}
std::string MKPointAnnotation::title() const {
    return stringValue(objc::send<objc::Ref<>>(this, "title")).value_or("");
}

struct MKMapViewMethods {
    static MKMapView* map(objc::Object* self) { return static_cast<MKMapView*>(self); }

    static MKCoordinateRegion region(objc::Object* self, objc::SEL) { return map(self)->region_; }
    static void setRegionAnimated(objc::Object* self, objc::SEL, MKCoordinateRegion r, bool animated) {
        map(self)->region_ = r;
        // The plain setter passes false, so animated_ tells whether the most recent set was
        // animated.
        map(self)->animated_ = animated;
    }
    static void setRegion(objc::Object* self, objc::SEL, MKCoordinateRegion r) {
        setRegionAnimated(self, nullptr, r, false);
    }
    static objc::Ref<> annotations(objc::Object* self, objc::SEL) {
        return NSArray::make(map(self)->annotations_);
    }
    static void add(objc::Object* self, objc::SEL, objc::Object* pin) {
        // A nil pin is ignored; the same pin added twice is listed twice.
        if (pin) map(self)->annotations_.emplace_back(pin);
    }
    static void remove(objc::Object* self, objc::SEL, objc::Object* pin) {
        // Erases every entry equal to the pin, repeats included; a pin not on the map changes
        // nothing.
        std::erase(map(self)->annotations_, objc::Ref<>(pin));
    }
    static void removeAll(objc::Object* self, objc::SEL, objc::Object* pins) {
        auto* list = objc::cast<NSArray>(pins);
        if (!list) return;
        for (const auto& pin : list->items()) remove(self, nullptr, pin.get());
    }
    // The view's top left is the region's north-west corner.
    static CLLocationCoordinate2D toCoordinate(objc::Object* self, objc::SEL, CGPoint point, UIView* from) {
        MKMapView* m = map(self);
        CGPoint local = from ? m->convertPointFromView(point, from) : point;
        CGSize size = m->bounds().size;
        const MKCoordinateRegion& r = m->region_;
        // A view with no width or height maps to the region's centre on that axis.
        double x = size.width > 0 ? local.x / size.width : 0.5,
               y = size.height > 0 ? local.y / size.height : 0.5;
        // Latitude falls as y grows. Take centre (30, 120), span (0.1, 0.2), a 200×100 view and
        // the point (150, 25). Then x is 0.75 and y is 0.25, giving latitude 30 + 0.025 = 30.025
        // and longitude 120 + 0.05 = 120.05.
        return {r.center.latitude - (y - 0.5) * r.span.latitudeDelta,
                r.center.longitude + (x - 0.5) * r.span.longitudeDelta};
    }

    static objc::Class define() {
        return objc::ClassBuilder<MKMapView>("MKMapView", UIView::staticClass())
            .method("region", region)
            .method("setRegion:", setRegion)
            .method("setRegion:animated:", setRegionAnimated)
            .method("annotations", annotations)
            .method("addAnnotation:", add)
            .method("removeAnnotation:", remove)
            .method("removeAnnotations:", removeAll)
            .method("convertPoint:toCoordinateFromView:", toCoordinate)
            .get();
    }
};

objc::Class MKMapView::staticClass() {
    static const objc::Class cls = MKMapViewMethods::define();
    return cls;
}

objc::Ref<MKMapView> MKMapView::make(CGRect frame) {
    return objc::cast<MKMapView>(UIView::make(frame, staticClass()));
}

namespace {
// Initialized with the file's statics, so both classes are defined up front.
[[maybe_unused]] const objc::Class registered[] = {MKPointAnnotation::staticClass(),
                                                   MKMapView::staticClass()};
}  // namespace
