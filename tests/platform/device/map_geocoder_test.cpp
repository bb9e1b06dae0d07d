// The geocoder's gazetteer and the map's point-to-coordinate conversion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/device/geocoder.h"
#include "platform/device/map_view.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"

namespace {

// What the completion block received: the placemark names, and an error code, or 0 when there was
// no error.
struct Answer {
    std::vector<std::string> names;
    long errorCode = 0;
};

std::optional<Answer> geocode(const std::string& query) {
    std::optional<Answer> answer;
    // The block runs later on the main queue, so answer stays empty until advance(0) drains that
    // queue; if the block never runs, the result is empty.
    CLGeocoder::make()->geocode(
        query, Block<void(objc::Object*, objc::Object*)>::make([&](objc::Object* found, objc::Object* error) {
                   answer.emplace();
                   if (auto* list = objc::cast<NSArray>(found))
                       for (const auto& p : list->items())
                           answer->names.push_back(objc::cast<CLPlacemark>(p.get())->name());
                   if (auto* e = objc::cast<NSError>(error)) answer->errorCode = e->code();
               }).get());
    EXPECT_FALSE(answer) << "the answer comes later, on the main queue";
    dispatch::advance(0);
    return answer;
}

TEST(Geocoder, AnswersFromTheGazetteerOrWithNoResult) {
    dispatch::useVirtualClock();
    struct Case {
        std::string query;
        std::vector<std::string> names;
        long errorCode;
    };
    // The longer address resolves to the same single placemark as the short name; the unknown and
    // the empty query both give no placemarks and the no-result error.
    for (const Case& c : std::vector<Case>{
             {"外滩", {"上海市黄浦区外滩"}, 0},
             {"上海市黄浦区外滩18号", {"上海市黄浦区外滩"}, 0},
             {"火星基地", {}, kCLErrorGeocodeFoundNoResult},
             {"", {}, kCLErrorGeocodeFoundNoResult},
         }) {
        auto answer = geocode(c.query);
        ASSERT_TRUE(answer) << c.query;
        EXPECT_EQ(answer->names, c.names) << c.query;
        EXPECT_EQ(answer->errorCode, c.errorCode) << c.query;
    }
}

TEST(MapView, PointsMapOntoTheRegionShownAndPinsComeAndGo) {
    auto map = MKMapView::make({{0, 100}, {400, 600}});
    const auto region = MKCoordinateRegionMakeWithDistance({30, 120}, 1000, 1000);
    // One degree of latitude is taken as 111320 metres, so a 1000 metre span is 1000/111320
    // degrees.
    EXPECT_NEAR(region.span.latitudeDelta, 1000 / 111320.0, 1e-12);
    EXPECT_GT(region.span.longitudeDelta, region.span.latitudeDelta)
        << "meridians converge away from the equator";
    objc::send<void(MKCoordinateRegion, bool)>(map.get(), "setRegion:animated:", region, true);
    EXPECT_EQ(map->region(), region);
    EXPECT_TRUE(map->lastRegionChangeAnimated());
    // Points are in the map's own coordinates, so (200, 300) is the centre of its 400 × 600 bounds
    // whatever its frame origin.
    const auto centre = map->coordinateAt({200, 300}, map.get());
    EXPECT_NEAR(centre.latitude, 30, 1e-12);
    EXPECT_NEAR(centre.longitude, 120, 1e-12);
    // The top-left corner lies half a span north and half a span west of the centre.
    const auto corner = map->coordinateAt({0, 0}, map.get());
    EXPECT_NEAR(corner.latitude, 30 + region.span.latitudeDelta / 2, 1e-12) << "the top is north";
    EXPECT_NEAR(corner.longitude, 120 - region.span.longitudeDelta / 2, 1e-12);

    auto pin = MKPointAnnotation::make();
    objc::send<void(objc::id)>(map.get(), "addAnnotation:", pin.get());
    objc::send<void(objc::id)>(map.get(), "addAnnotation:", MKPointAnnotation::make().get());
    EXPECT_EQ(map->annotations().size(), 2u);
    // The map's own annotations array is passed back to remove every pin at once.
    objc::send<void(objc::id)>(map.get(),
                               "removeAnnotations:", objc::send<objc::Ref<>>(map.get(), "annotations").get());
    EXPECT_TRUE(map->annotations().empty());
}

}  // namespace
