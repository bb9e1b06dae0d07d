#include "module/device/map_view_controller.h"

#include "module/device/virtual_location.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/bar_appearance.h"
#include "platform/uikit/navigation_controller.h"

namespace zn {

namespace {

constexpr double kSearchRegionMeters = 1000;

bool isDark(const UIViewController* controller) {
    auto traits = controller->traitCollection();
    return traits && traits->userInterfaceStyle() == UIUserInterfaceStyle::dark;
}

objc::Ref<UINavigationBar> barOf(const UIViewController* controller) {
    auto navigation = controller->navigationController();
    return navigation ? navigation->navigationBar() : nullptr;
}

void setAppearances(UINavigationBar* bar, UINavigationBarAppearance* appearance) {
    for (const char* setter : {"setStandardAppearance:", "setScrollEdgeAppearance:", "setCompactAppearance:"})
        objc::send<void(objc::id)>(bar, setter, appearance);
}

}  // namespace

struct MapViewControllerMethods {
    using Self = MapViewController;
    static Self* screen(objc::Object* self) { return static_cast<Self*>(self); }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(Self::staticClass(), self, cmd);
        Self* s = screen(self);
        s->setTitle("选择位置");
        auto view = s->view();
        view->setBackgroundColor(UIColor::named("systemBackgroundColor").get());
        const CGRect bounds = view->bounds();
        const double top = view->safeAreaInsets().top;
        s->searchBar_ = UISearchBar::make({{0, top}, {bounds.size.width, UISearchBar::kHeight}});
        s->searchBar_->setPlaceholder("搜索地址");
        s->searchBar_->setDelegate(self);
        view->addSubview(s->searchBar_.get());
        const double mapTop = top + UISearchBar::kHeight;
        s->mapView_ =
            MKMapView::make({{0, mapTop}, {bounds.size.width, std::max(0.0, bounds.size.height - mapTop)}});
        view->addSubview(s->mapView_.get());
        s->longPressRecognizer_ = UILongPressGestureRecognizer::make(self, objc::sel("handleLongPress:"));
        s->mapView_->addGestureRecognizer(s->longPressRecognizer_.get());
        s->geocoder_ = CLGeocoder::make();
    }
    // The search bar sits at the top of the safe area and the map fills the rest, whatever the screen's size.
    static void viewWillLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(Self::staticClass(), self, cmd);
        Self* s = screen(self);
        if (!s->searchBar_ || !s->mapView_) return;
        auto view = s->view();
        const CGSize size = view->bounds().size;
        const double top = view->safeAreaInsets().top, mapTop = top + UISearchBar::kHeight;
        s->searchBar_->setFrame({{0, top}, {size.width, UISearchBar::kHeight}});
        s->mapView_->setFrame({{0, mapTop}, {size.width, std::max(0.0, size.height - mapTop)}});
    }
    static void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(Self::staticClass(), self, cmd, animated);
        objc::send<void>(self, "updateNavigationBarAppearance");
    }
    // Other screens get the platform's own bar back.
    static void viewWillDisappear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(Self::staticClass(), self, cmd, animated);
        if (auto bar = barOf(screen(self)))
            setAppearances(bar.get(), UINavigationBarAppearance::make().get());
    }
    static long preferredStatusBarStyle(objc::Object* self, objc::SEL) {
        return static_cast<long>(isDark(screen(self)) ? UIStatusBarStyle::lightContent
                                                      : UIStatusBarStyle::darkContent);
    }
    static void traitCollectionDidChange(objc::Object* self, objc::SEL cmd, objc::Object* previous) {
        objc::sendSuper<void>(Self::staticClass(), self, cmd, previous);
        auto* before = objc::cast<UITraitCollection>(previous);
        if (!before || before->userInterfaceStyle() != screen(self)->traitCollection()->userInterfaceStyle())
            objc::send<void>(self, "updateNavigationBarAppearance");
    }
    static void updateNavigationBarAppearance(objc::Object* self, objc::SEL) {
        auto bar = barOf(screen(self));
        if (!bar) return;
        auto appearance = UINavigationBarAppearance::make();
        appearance->configureWithOpaqueBackground();
        appearance->setBackgroundColor(UIColor::named("systemBackgroundColor").get());
        appearance->setTitleTextAttributes(
            NSDictionary::make({{NSString::make("NSColor"), UIColor::named("labelColor")}}).get());
        setAppearances(bar.get(), appearance.get());
        objc::send<void>(bar.get(), "setBarStyle:",
                         static_cast<long>(isDark(screen(self)) ? UIBarStyle::black : UIBarStyle::normal));
    }

    static void handleLongPress(objc::Object* self, objc::SEL, objc::Object* sender) {
        auto* press = objc::cast<UIGestureRecognizer>(sender);
        Self* s = screen(self);
        if (!press || press->state() != UIGestureRecognizerState::began || !s->mapView_) return;
        MKMapView* map = s->mapView_.get();
        const CLLocationCoordinate2D point = map->coordinateAt(press->locationInView(map), map);
        dropPin(map, point, nullptr);
        auto alert = UIAlertController::make("确认位置", "你已选择一个新的位置");
        alert->addAction(UIAlertAction::make("取消", UIAlertActionStyle::cancel).get());
        objc::WeakRef<Self> weak(s);
        alert->addAction(UIAlertAction::make("确定", UIAlertActionStyle::normal,
                                             Block<void(objc::Object*)>::make([weak, point](objc::Object*) {
                                                 if (auto alive = weak.lock()) confirm(alive.get(), point);
                                             }).get())
                             .get());
        s->present(alert.get(), true);
    }
    static void confirm(Self* s, CLLocationCoordinate2D point) {
        auto delegate = s->delegate_.lock();
        if (!objc::respondsToSelector(delegate.get(), objc::sel("didSelectLocationWithLatitude:longitude:")))
            return;
        objc::send<void(double, double)>(
            delegate.get(), "didSelectLocationWithLatitude:longitude:", point.latitude, point.longitude);
        if (auto navigation = s->navigationController()) navigation->pop(true);
    }
    static void dropPin(MKMapView* map, CLLocationCoordinate2D point, NSString* title) {
        objc::send<void(objc::id)>(map,
                                   "removeAnnotations:", objc::send<objc::Ref<>>(map, "annotations").get());
        auto pin = MKPointAnnotation::make();
        objc::send<void(CLLocationCoordinate2D)>(pin.get(), "setCoordinate:", point);
        if (title) objc::send<void(objc::id)>(pin.get(), "setTitle:", title);
        objc::send<void(objc::id)>(map, "addAnnotation:", pin.get());
    }

    // Placemarks are read through CLLocation's own coordinate: with the virtual location on, the hooked one
    // would answer the stored point for every search.
    static void searchButtonClicked(objc::Object* self, objc::SEL, objc::Object* sender) {
        auto* bar = objc::cast<UISearchBar>(sender);
        Self* s = screen(self);
        if (!bar) return;
        bar->resignFirstResponder();
        const std::string text = bar->text();
        if (text.empty() || !s->geocoder_) return;
        objc::WeakRef<Self> weak(s);
        s->geocoder_->geocode(
            text,
            Block<void(objc::Object*, objc::Object*)>::make([weak, text](objc::Object* found, objc::Object*) {
                auto alive = weak.lock();
                auto* places = objc::cast<NSArray>(found);
                if (!alive || !alive->mapView_ || !places || places->items().empty()) return;
                auto* first = objc::cast<CLPlacemark>(places->items().front().get());
                if (!first) return;
                const auto point = virtual_location::trueCoordinate(first->location().get());
                MKMapView* map = alive->mapView_.get();
                dropPin(map, point, NSString::make(text).get());
                objc::send<void(MKCoordinateRegion, bool)>(
                    map, "setRegion:animated:",
                    MKCoordinateRegionMakeWithDistance(point, kSearchRegionMeters, kSearchRegionMeters),
                    true);
            }).get());
    }

    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return screen(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* d) { screen(self)->delegate_ = d; }
    template <auto Member>
    static objc::Ref<> field(objc::Object* self, objc::SEL) {
        return screen(self)->*Member;
    }

    static objc::Class define() {
        return objc::ClassBuilder<Self>(Self::kClassName, UIViewController::staticClass())
            .ivar("locationLabel", &Self::locationLabel_)
            .ivar("searchBar", &Self::searchBar_)
            .ivar("mapView", &Self::mapView_)
            .ivar("longPressRecognizer", &Self::longPressRecognizer_)
            .ivar("geocoder", &Self::geocoder_)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("searchBar", field<&Self::searchBar_>)
            .method("mapView", field<&Self::mapView_>)
            .method("geocoder", field<&Self::geocoder_>)
            .method("viewDidLoad", viewDidLoad)
            .method("viewWillLayoutSubviews", viewWillLayoutSubviews)
            .method("viewWillAppear:", viewWillAppear)
            .method("viewWillDisappear:", viewWillDisappear)
            .method("preferredStatusBarStyle", preferredStatusBarStyle)
            .method("traitCollectionDidChange:", traitCollectionDidChange)
            .method("updateNavigationBarAppearance", updateNavigationBarAppearance)
            .method("handleLongPress:", handleLongPress)
            .method("searchBarSearchButtonClicked:", searchButtonClicked)
            .get();
    }
};

objc::Class MapViewController::staticClass() {
    static const objc::Class cls = MapViewControllerMethods::define();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = MapViewController::staticClass();
}  // namespace

}  // namespace zn
