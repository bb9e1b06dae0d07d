#pragma once
// Maps: a view showing a region of the earth, with pins. A point in the view maps linearly onto the region
// shown (no projection: the regions shown are small).
#include <string>
#include <vector>

#include "platform/device/location.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/view.h"

struct MKCoordinateSpan {
    double latitudeDelta = 0, longitudeDelta = 0;
    friend bool operator==(const MKCoordinateSpan&, const MKCoordinateSpan&) = default;
};
struct MKCoordinateRegion {
    CLLocationCoordinate2D center;
    MKCoordinateSpan span;
    friend bool operator==(const MKCoordinateRegion&, const MKCoordinateRegion&) = default;
};
template <>
struct objc::StructEncoding<MKCoordinateSpan> {
    static constexpr std::string_view value = "{MKCoordinateSpan=dd}";
};
template <>
struct objc::StructEncoding<MKCoordinateRegion> {
    static constexpr std::string_view value =
        "{MKCoordinateRegion={CLLocationCoordinate2D=dd}{MKCoordinateSpan=dd}}";
};

// A region `latitudinalMeters` tall and `longitudinalMeters` wide around `center`.
MKCoordinateRegion MKCoordinateRegionMakeWithDistance(CLLocationCoordinate2D center, double latitudinalMeters,
                                                      double longitudinalMeters);

class MKPointAnnotation : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<MKPointAnnotation> make();

    CLLocationCoordinate2D coordinate() const { return coordinate_; }
    std::string title() const;

private:
    friend struct MKPointAnnotationMethods;
    CLLocationCoordinate2D coordinate_;
    objc::Ref<NSString> title_;
};

class MKMapView : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<MKMapView> make(CGRect frame = {});

    MKCoordinateRegion region() const { return objc::send<MKCoordinateRegion>(this, "region"); }
    // Whether the last change of region was animated.
    bool lastRegionChangeAnimated() const { return animated_; }
    std::vector<objc::Ref<>> annotations() const { return annotations_; }
    CLLocationCoordinate2D coordinateAt(CGPoint point, UIView* from) const {
        return objc::send<CLLocationCoordinate2D(CGPoint, objc::id)>(
            this, "convertPoint:toCoordinateFromView:", point, from);
    }

private:
    friend struct MKMapViewMethods;
    // The whole world, until the app shows a region.
    MKCoordinateRegion region_{{0, 0}, {180, 360}};
    bool animated_ = false;
    std::vector<objc::Ref<>> annotations_;
};
