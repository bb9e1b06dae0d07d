// The touch trail over the stand-in host's window: fingers put down, moved and lifted through the
// application's sendEvent:, on the virtual clock.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <unistd.h>
#include <fstream>
#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/uikit/image.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/png_codec.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_fingers.h"

namespace {

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// TearDown clears the main screen's capture flag so that a recording test does not leave it set
// for later tests.
class TouchTrail : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    void TearDown() override { UIScreen::mainScreen()->setCaptured(false); }

    // The settings are in place when the module loads, as a later start of the app finds them.
    void start(const std::function<void()>& settings) {
        app_ = std::make_unique<host::Host>(host::standardDescription());
        // The settings are applied before dlopen so that the module reads them as it loads.
        settings();
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
    }
    // The lambda takes `more` by reference. That is enough because start calls settings before it
    // returns.
    void startOn(const std::function<void()>& more = [] {}) {
        start([&] {
            defaults().setBool(true, "com.zephyrnook.touchTrail.enabled");
            more();
        });
    }

    // Only the window's direct subviews are searched, in their order, so markers keep the order in
    // which fingers went down.
    std::vector<UIView*> viewsOf(const char* className) {
        std::vector<UIView*> found;
        for (const auto& sub : app_->window().subviews())
            if (objc::isKindOfClass(sub.get(), objc::getClass(className))) found.push_back(sub.get());
        return found;
    }
    std::vector<UIView*> markers() { return viewsOf("ZNTouchTrailView"); }
    std::vector<UIView*> dots() { return viewsOf("ZNTouchTrailDotView"); }
    // A marker's first subview is its picture view.
    UIImageView* pictureOf(UIView* marker) { return objc::cast<UIImageView>(marker->subviews()[0].get()); }

    std::unique_ptr<host::Host> app_;
};

TEST_F(TouchTrail, WithoutTheDisplayStateNothingIsDrawn) {
    start([] {
        defaults().setBool(true, "com.zephyrnook.touchTrail.tail.enabled");
        defaults().setBool(true, "com.zephyrnook.touchTrail.border.enabled");
    });
    // The module writes the derived display state back into the defaults. With the main switch
    // unset it stays false, so even the tail and border settings draw nothing.
    EXPECT_FALSE(defaults().boolForKey("com.zephyrnook.touchTrail.displayState"));
    auto finger = uikit::testing::Finger::down(&app_->window(), {100, 200});
    finger.moveTo({150, 260});
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(dots().empty());
    finger.lift();
}

TEST_F(TouchTrail, AMarkerFollowsTheFingerAndFadesWhenItLifts) {
    startOn();
    auto finger = uikit::testing::Finger::down(&app_->window(), {100, 200});
    ASSERT_EQ(markers().size(), 1u);
    UIView* marker = markers()[0];
    EXPECT_EQ(marker->center(), (CGPoint{100, 200})) << "centred on the finger";
    EXPECT_EQ(marker->bounds().size, (CGSize{20, 20})) << "20 points across";
    EXPECT_EQ(marker->backgroundColor()->rgba(), (RGBAColor{1, 0, 0, 1})) << "red when no colour is stored";
    EXPECT_DOUBLE_EQ(marker->layer()->cornerRadius(), 10);
    EXPECT_DOUBLE_EQ(marker->alpha(), 0.8) << "the press pulses down to 0.8";
    EXPECT_FALSE(marker->isUserInteractionEnabled());

    finger.moveTo({140, 260});
    // The marker is 20×20 and centred on (140, 260), so its origin is (130, 250).
    EXPECT_EQ(marker->frame(), (CGRect{{130, 250}, {20, 20}})) << "moving, at full scale";
    EXPECT_DOUBLE_EQ(marker->alpha(), 0.7);
    EXPECT_FLOAT_EQ(marker->layer()->shadowOpacity(), 0.3f);

    finger.lift();
    // The alpha already holds the fade's end value, and the view is removed 0.3 s later.
    EXPECT_DOUBLE_EQ(marker->alpha(), 0);
    dispatch::advance(0.29);
    EXPECT_EQ(markers().size(), 1u);
    dispatch::advance(0.02);
    EXPECT_TRUE(markers().empty()) << "gone 0.3 s after the finger lifted";
}

TEST_F(TouchTrail, OnlyWhileRecordingFollowsTheScreenCapture) {
    startOn([] { defaults().setBool(true, "com.zephyrnook.touchTrail.onlyWhenRecording"); });
    EXPECT_FALSE(defaults().boolForKey("com.zephyrnook.touchTrail.displayState"));
    UIScreen::mainScreen()->setCaptured(true);
    EXPECT_TRUE(defaults().boolForKey("com.zephyrnook.touchTrail.displayState"));
    // The marker is still there because no time passes after the tap for its fade to end.
    uikit::testing::tapAt(&app_->window(), {50, 50});
    EXPECT_EQ(markers().size(), 1u);
    UIScreen::mainScreen()->setCaptured(false);
    EXPECT_FALSE(defaults().boolForKey("com.zephyrnook.touchTrail.displayState"));
}

TEST_F(TouchTrail, AFingerLiftedAfterDrawingWasTurnedOffStillTakesItsMarkerAway) {
    startOn([] { defaults().setBool(true, "com.zephyrnook.touchTrail.onlyWhenRecording"); });
    UIScreen::mainScreen()->setCaptured(true);
    auto finger = uikit::testing::Finger::down(&app_->window(), {100, 200});
    ASSERT_EQ(markers().size(), 1u);
    UIScreen::mainScreen()->setCaptured(false);  // the recording stops under the finger
    finger.lift();
    dispatch::advance(0.3);
    EXPECT_TRUE(markers().empty());
}

TEST_F(TouchTrail, TheTailLeavesOneDotPerIntervalThatFadesAway) {
    startOn([] {
        defaults().setBool(true, "com.zephyrnook.touchTrail.tail.enabled");
        defaults().setDouble(50, "com.zephyrnook.touchTrail.tail.density");  // every 0.11 s
        defaults().setDouble(0.5, "com.zephyrnook.touchTrail.tail.duration");
    });
    auto finger = uikit::testing::Finger::down(&app_->window(), {100, 200});
    // From 0.12 s the next dot is due at 0.23 s, so the move at 0.15 s adds none and the move at
    // 0.24 s adds the second.
    const double times[] = {0.05, 0.07, 0.03, 0.09};  // at 0.05, 0.12, 0.15, 0.24 s
    const std::size_t dotsAfter[] = {0, 1, 1, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        dispatch::advance(times[i]);
        finger.moveTo({100 + 10.0 * (i + 1), 200});
        EXPECT_EQ(dots().size(), dotsAfter[i]) << "move " << i;
    }
    UIView* dot = dots()[0];
    // The first dot is 0.7 × 20 = 14 across and centred where the finger was at 0.12 s, (120,
    // 200), so its origin is (113, 193). Its alpha already holds the end of its fade.
    EXPECT_EQ(dot->frame(), (CGRect{{113, 193}, {14, 14}})) << "0.7 of the marker, where the finger was";
    EXPECT_DOUBLE_EQ(dot->alpha(), 0);
    finger.lift();
    // At a tail duration of 0.5 s every dot has faded and been removed.
    dispatch::advance(0.5);
    EXPECT_TRUE(dots().empty());
}

TEST_F(TouchTrail, TwoFingersHaveTheirOwnMarkersAndLiftingOneFadesOnlyIts) {
    startOn();
    uikit::testing::Hand hand(&app_->window());
    auto first = hand.down({100, 200});
    auto second = hand.down({250, 500});
    ASSERT_EQ(markers().size(), 2u);
    hand.move({{first, {110, 210}}, {second, {240, 520}}});
    // Window order follows the order of the touches: the first finger's marker comes first.
    UIView* firstMarker = markers()[0];
    UIView* secondMarker = markers()[1];
    EXPECT_EQ(firstMarker->center(), (CGPoint{110, 210}));
    EXPECT_EQ(secondMarker->center(), (CGPoint{240, 520}));
    hand.lift(second);
    EXPECT_DOUBLE_EQ(secondMarker->alpha(), 0);
    EXPECT_DOUBLE_EQ(firstMarker->alpha(), 0.7) << "the finger still down is untouched";
    dispatch::advance(0.3);
    ASSERT_EQ(markers().size(), 1u);
    EXPECT_EQ(markers()[0], firstMarker);
    hand.cancel(first);
    dispatch::advance(0.3);
    EXPECT_TRUE(markers().empty()) << "a cancelled touch fades like a lifted one";
}

TEST_F(TouchTrail, AMissingPictureLeavesAnEmptyBorderedPictureArea) {
    startOn([] {
        defaults().setBool(true, "com.zephyrnook.touchTrail.customImage.enabled");
        defaults().setBool(true, "com.zephyrnook.touchTrail.border.enabled");
        // Set to a file that does not exist, the picture view stays visible with no image, and the
        // border is drawn on the picture.
        defaults().setObject(NSString::make("/nonexistent/touch_trail_custom.png"),
                             "com.zephyrnook.touchTrail.customImage.path");
    });
    uikit::testing::Finger::down(&app_->window(), {100, 200});
    ASSERT_EQ(markers().size(), 1u);
    UIImageView* picture = pictureOf(markers()[0]);
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(picture->image(), nullptr);
    EXPECT_DOUBLE_EQ(picture->layer()->borderWidth(), 1);
    EXPECT_DOUBLE_EQ(markers()[0]->layer()->borderWidth(), 0) << "the border is the picture's";
}

TEST_F(TouchTrail, APictureIsReadAgainOnlyWhenItsFileChanges) {
    // The process id keeps the temporary file name unique between runs.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("touch_trail_test_" + std::to_string(::getpid()) + ".png"))
            .string();
    // Writes a square PNG of side × side pixels with every byte set to 255.
    auto write = [&](long side) {
        uikit::Bitmap bitmap{side, side,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), 255)};
        auto png = uikit::encodePNG(bitmap);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    };
    write(8);
    startOn([&] {
        defaults().setBool(true, "com.zephyrnook.touchTrail.customImage.enabled");
        defaults().setObject(NSString::make(path), "com.zephyrnook.touchTrail.customImage.path");
    });
    // With no time advanced, each tap's marker stays, so markers()[n] belongs to the nth tap.
    uikit::testing::tapAt(&app_->window(), {100, 200});
    UIImage* firstImage = pictureOf(markers()[0])->image().get();
    ASSERT_NE(firstImage, nullptr);
    uikit::testing::tapAt(&app_->window(), {100, 200});
    // The same image object shows that the unchanged file was not read again.
    EXPECT_EQ(pictureOf(markers()[1])->image().get(), firstImage) << "the same file, the same picture";
    write(16);
    // Moving the modification time 5 s forward makes the change visible even when the two writes
    // fall within the same time stamp.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    uikit::testing::tapAt(&app_->window(), {100, 200});
    EXPECT_EQ(pictureOf(markers()[2])->image()->size().width, 16);
    // Removes the temporary file so later runs start without it.
    std::filesystem::remove(path);
}

}  // namespace
