#pragma once
// The map screen where the user picks the virtual location: a search bar above a map; a search pins the
// first place found, a long press pins a point and asks to confirm it; a confirmed point goes to the
// delegate (didSelectLocationWithLatitude:longitude:) and the screen goes back.
#include "platform/device/geocoder.h"
#include "platform/device/map_view.h"
#include "platform/uikit/label.h"
#include "platform/uikit/long_press_gesture_recognizer.h"
#include "platform/uikit/search_bar.h"
#include "platform/uikit/view_controller.h"

namespace zn {

class MapViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "MapViewController";
    static objc::Class staticClass();

    UISearchBar* searchBar() const { return searchBar_.get(); }
    MKMapView* mapView() const { return mapView_.get(); }

private:
    friend struct MapViewControllerMethods;
    objc::WeakRef<objc::Object> delegate_;
    objc::Ref<UILabel> locationLabel_;
    objc::Ref<UISearchBar> searchBar_;
    objc::Ref<MKMapView> mapView_;
    objc::Ref<UILongPressGestureRecognizer> longPressRecognizer_;
    objc::Ref<CLGeocoder> geocoder_;
};

}  // namespace zn
