// The map screen: a search pins the first place found, a long press pins a point and asks to confirm it, and
// a confirmed point goes to the delegate.
#include <gmock/gmock.h>

#include "device_fixture.h"
#include "platform/device/geocoder.h"
#include "platform/device/map_view.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/application.h"
#include "platform/uikit/bar_appearance.h"
#include "platform/uikit/search_bar.h"
#include "platform/uikit/testing.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// What the utilities page does with a choice: keeps it.
struct Chooser : objc::Object {
    std::vector<CLLocationCoordinate2D> chosen;

    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<Chooser>("MapScreenTestChooser", objc::rootClass())
                .method(
                    "didSelectLocationWithLatitude:longitude:",
                    +[](objc::Object* self, objc::SEL, double latitude, double longitude) {
                        static_cast<Chooser*>(self)->chosen.push_back({latitude, longitude});
                    })
                .get();
        return cls;
    }
};

class MapScreen : public DeviceFeature {
protected:
    void SetUp() override {
        DeviceFeature::SetUp();
        start();
        objc::Class cls = objc::getClass("MapViewController");
        ASSERT_TRUE(cls);
        screen = UIViewController::make(cls);
        objc::send<void(objc::id)>(screen.get(), "setDelegate:", chooser.get());
        app_->navigation().push(screen.get(), false);
        dispatch::advance(1);
        map = objc::cast<MKMapView>(objc::send<objc::Ref<>>(screen.get(), "mapView"));
        searchBar = objc::cast<UISearchBar>(objc::send<objc::Ref<>>(screen.get(), "searchBar"));
        ASSERT_TRUE(map && searchBar);
    }
    void search(const std::string& words) {
        searchBar->search(words);
        dispatch::advance(0);
    }
    // A press held on the map at `at`, in the map's coordinates.
    void press(CGPoint at) {
        auto finger = uikit::testing::Finger::down(&app_->window(), map->convertPointToView(at, nullptr));
        dispatch::advance(0.6);
        finger.lift();
    }
    std::vector<std::pair<CLLocationCoordinate2D, std::string>> pins() const {
        std::vector<std::pair<CLLocationCoordinate2D, std::string>> out;
        for (const auto& pin : map->annotations()) {
            auto* p = objc::cast<MKPointAnnotation>(pin.get());
            out.emplace_back(p->coordinate(), p->title());
        }
        return out;
    }

    objc::Ref<Chooser> chooser = objc::cast<Chooser>(Chooser::staticClass()->createInstance());
    objc::Ref<UIViewController> screen;
    objc::Ref<MKMapView> map;
    objc::Ref<UISearchBar> searchBar;
};

TEST_F(MapScreen, ASearchBarOverAMapFillingTheRest) {
    EXPECT_EQ(screen->title(), "选择位置");
    EXPECT_EQ(searchBar->placeholder(), "搜索地址");
    EXPECT_EQ(searchBar->delegate().get(), screen.get());
    const CGRect view = screen->view()->bounds();
    const double top = screen->view()->safeAreaInsets().top;
    EXPECT_EQ(searchBar->frame().origin.y, top);
    EXPECT_EQ(map->frame().origin.y, top + UISearchBar::kHeight);
    EXPECT_EQ(map->frame().origin.y + map->frame().size.height, view.size.height);
}

TEST_F(MapScreen, ASearchPinsThePlaceItselfEvenWithTheVirtualLocationOn) {
    set("com.zephyrnook.fakeLocation.enabled", true);
    defaults()->setDouble(10, "com.zephyrnook.fakeLocation.lat");
    defaults()->setDouble(20, "com.zephyrnook.fakeLocation.lng");
    search("外滩");
    const CLLocationCoordinate2D bund{31.2400, 121.4900};
    EXPECT_THAT(pins(), ElementsAre(std::pair(bund, std::string("外滩"))));
    EXPECT_EQ(map->region(), MKCoordinateRegionMakeWithDistance(bund, 1000, 1000));
    EXPECT_TRUE(map->lastRegionChangeAnimated());
    EXPECT_FALSE(searchBar->isFirstResponder());
}

TEST_F(MapScreen, ASearchThatFindsNothingLeavesTheMapAsItWas) {
    search("外滩");
    const auto pinned = pins();
    const auto region = map->region();
    search("火星基地");
    EXPECT_EQ(pins(), pinned);
    EXPECT_EQ(map->region(), region);
}

TEST_F(MapScreen, ALongPressPinsThePointAndAsksBeforeChoosingIt) {
    search("外滩");
    const CGPoint at{map->bounds().size.width / 4, map->bounds().size.height / 4};
    const CLLocationCoordinate2D point = map->coordinateAt(at, map.get());
    press(at);
    EXPECT_THAT(pins(), ElementsAre(std::pair(point, std::string())));
    auto alert = uikit::testing::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "确认位置");
    EXPECT_EQ(alert->message(), "你已选择一个新的位置");

    uikit::testing::answerAlert("取消");
    EXPECT_THAT(chooser->chosen, IsEmpty());
    EXPECT_THAT(pins(), SizeIs(1)) << "the pin stays";
    EXPECT_EQ(app_->navigation().topViewController().get(), screen.get());

    press(at);
    uikit::testing::answerAlert("确定");
    dispatch::advance(1);
    ASSERT_THAT(chooser->chosen, SizeIs(1));
    EXPECT_EQ(chooser->chosen[0], point);
    EXPECT_NE(app_->navigation().topViewController().get(), screen.get()) << "the screen went back";
}

TEST_F(MapScreen, TheBarIsOpaqueWhileTheScreenShowsAndFollowsDarkMode) {
    auto bar = app_->navigation().navigationBar();
    auto standard = uikit::standardAppearance(bar.get());
    EXPECT_TRUE(standard->isOpaque());
    EXPECT_EQ(standard->backgroundColor()->resolved(UIUserInterfaceStyle::dark),
              UIColor::named("systemBackgroundColor")->resolved(UIUserInterfaceStyle::dark));
    auto scrollEdge = uikit::scrollEdgeAppearance(bar.get());
    auto compact = uikit::compactAppearance(bar.get());
    ASSERT_TRUE(scrollEdge && compact);
    EXPECT_TRUE(scrollEdge->isOpaque() && compact->isOpaque());
    EXPECT_EQ(uikit::barStyle(bar.get()), UIBarStyle::normal);
    EXPECT_EQ(uikit::preferredStatusBarStyle(screen.get()), UIStatusBarStyle::darkContent);

    UIApplication::sharedApplication()->setInterfaceStyle(UIUserInterfaceStyle::dark);
    EXPECT_EQ(uikit::barStyle(bar.get()), UIBarStyle::black);
    EXPECT_EQ(uikit::preferredStatusBarStyle(screen.get()), UIStatusBarStyle::lightContent);
    UIApplication::sharedApplication()->setInterfaceStyle(UIUserInterfaceStyle::light);

    app_->navigation().pop(false);
    dispatch::advance(1);
    EXPECT_FALSE(uikit::standardAppearance(bar.get())->isOpaque()) << "the platform's own look again";
}

}  // namespace
