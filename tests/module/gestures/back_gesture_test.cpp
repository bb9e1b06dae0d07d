// The full-screen back gesture on navigation stacks loaded after the module, panned by a finger through the
// application's sendEvent:.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_fingers.h"
#include "platform/uikit/web_view.h"

namespace {

// The key in the standard user defaults that turns the gesture on. start writes it during the
// host's setup callback.
constexpr const char* kSwitch = "com.zephyrnook.fullScreenBackGesture.enabled";

// Each test calls start once and then show to build a stack. The virtual clock set up in SetUp
// makes dispatch::advance move time forward by exact amounts.
class BackGesture : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }

    // The module loads before the app builds its first screens, as on the phone.
    void start(bool on) {
        app_ = std::make_unique<host::Host>(host::standardDescription(), [on] {
            // An ASSERT in the lambda only returns from the lambda, but a failed load is still
            // recorded as a test failure.
            ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
            // The switch is written after the load but before any screen is built, so controllers
            // made later see it. The switch-off test shows that turning it on after a controller
            // exists changes nothing.
            NSUserDefaults::standardUserDefaults()->setBool(on, kSwitch);
        });
    }
    // A stack of `root` and, when given, `top`, shown in a window of its own.
    void show(objc::Class topClass = UIViewController::staticClass(), bool pushTop = true) {
        // Each call replaces the stack and the window, so in the looping web test depth() always
        // reads the newest stack.
        navigation_ = UINavigationController::make(UIViewController::make().get());
        window_ = uikit::testing::showInWindow(navigation_.get());
        if (pushTop) {
            // The push has no animation, so the depth is 2 at once. The layout pass gives the
            // views frames before the pan hits them.
            navigation_->push(UIViewController::make(topClass).get(), false);
            window_->layoutIfNeeded();
        }
    }
    // Pans from (x, y) at (vx, vy) long enough to cross more than half the screen.
    void pan(double x, double y, double vx, double vy) {
        // At 150 points a second for 1.5 s the finger moves 225 points.
        uikit::testing::steadyPan(window_.get(), {x, y}, {vx, vy}, 1.5);
        // Advancing a second lets a pop finish before depth() is read.
        dispatch::advance(1);
    }
    std::size_t depth() const { return navigation_->viewControllers().size(); }

    std::unique_ptr<host::Host> app_;
    objc::Ref<UINavigationController> navigation_;
    objc::Ref<UIWindow> window_;
};

TEST_F(BackGesture, OnTheAppsOwnStackAPanAnywhereLeavesTheChat) {
    start(true);
    app_->addText(host::fromContact("wxid_chen02"), "周末见");
    app_->openChat("wxid_chen02");
    dispatch::advance(1);
    ASSERT_EQ(app_->navigation().viewControllers().size(), 2u);
    // This uses the host's own window and stack, not the fixture's. 400 × 0.5 = 200 points to the
    // right with little vertical speed passes the general rule.
    uikit::testing::steadyPan(&app_->window(), {150, 300}, {400, 20}, 0.5);
    dispatch::advance(1);
    EXPECT_EQ(app_->navigation().viewControllers().size(), 1u);
}

TEST_F(BackGesture, ARightwardPanAnywhereGoesBack) {
    start(true);
    show();
    // With the switch on, the edge swipe of a newly shown stack is disabled.
    EXPECT_FALSE(navigation_->interactivePopGestureRecognizer()->isEnabled()) << "the edge swipe gives way";
    // 150 beats both 120 and 100 × 1.2 = 120, so the stack pops.
    pan(200, 400, 150, 100);
    EXPECT_EQ(depth(), 1u);
}

TEST_F(BackGesture, SlowSteepOrLeftwardPansDoNot) {
    start(true);
    show();
    // 110 is not above 120. Then 150 is not above 130 × 1.2 = 156, and a leftward pan never
    // qualifies. All three run on one stack, so the depth stays 2.
    pan(200, 400, 110, 0);
    pan(100, 300, 150, 130);
    pan(300, 400, -200, 0);
    EXPECT_EQ(depth(), 2u);
}

TEST_F(BackGesture, TheRootScreenStaysPut) {
    start(true);
    show(UIViewController::staticClass(), false);
    pan(200, 400, 300, 0);
    EXPECT_EQ(depth(), 1u);
}

TEST_F(BackGesture, BlacklistedScreensKeepTheirSwipes) {
    start(true);
    // The name contains "imagepreviewpage", which the blacklist matches with case ignored.
    static const objc::Class preview =
        objc::ClassBuilder<UIViewController>("WCimagepreviewPage", UIViewController::staticClass()).get();
    show(preview);
    pan(200, 400, 300, 0);
    EXPECT_EQ(depth(), 2u);
}

TEST_F(BackGesture, ScrollableWebContentGoesBackOnlyFromTheLeftEdgeFasterAndFlatter) {
    struct Case {
        const char* name;
        double startX, vx, vy;
        std::size_t depthAfter;
    };
    // The pan begins once the finger has moved 10 points: about 10 to the right of where it starts.
    const Case cases[] = {{"150 from the edge", 8, 150, 100, 2},
                          {"200 from the edge", 8, 200, 100, 1},
                          {"200 away from the edge", 30, 200, 100, 2}};
    start(true);
    for (const auto& c : cases) {
        show();
        auto web = WKWebView::make(navigation_->topViewController()->view()->bounds());
        web->setPageSize({390, 3000});
        navigation_->topViewController()->view()->addSubview(web);
        // A speed of 150 fails the web rule's 180. Starting at 8, the pan begins near 18 and
        // passes. Starting at 30, it begins near 40, which the web rule refuses.
        pan(c.startX, 400, c.vx, c.vy);
        EXPECT_EQ(depth(), c.depthAfter) << c.name;
    }
}

TEST_F(BackGesture, WebContentThatDoesNotScrollFollowsTheGeneralRule) {
    start(true);
    show();
    auto web = WKWebView::make(navigation_->topViewController()->view()->bounds());
    // A page only 100 high does not scroll, so 150 against 100 passes the general rule though it
    // would fail the web rule.
    web->setPageSize({390, 100});
    navigation_->topViewController()->view()->addSubview(web);
    pan(100, 400, 150, 100);
    EXPECT_EQ(depth(), 1u);
}

// A tap recogniser whose delegate is the navigation controller.
struct TapCounter {
    // The counter is shared by both tap tests, so each test resets it before tapping.
    static inline int taps = 0;
    static void tapped(objc::Object*, objc::SEL) { ++taps; }
};

TEST_F(BackGesture, WithTheSwitchOffAtLoadTheControllerAnswersAsBefore) {
    start(false);
    show();
    EXPECT_TRUE(navigation_->interactivePopGestureRecognizer()->isEnabled());
    // The two tap tests give their classes different names because both are registered in the same
    // runtime.
    static const objc::Class counter =
        objc::ClassBuilder<objc::Object>("BackGestureTapCounter", objc::rootClass())
            .method("tapped", TapCounter::tapped)
            .get();
    auto target = counter->createInstance();
    auto tap = UITapGestureRecognizer::make(target.get(), objc::sel("tapped"));
    // With the navigation controller as delegate, its answers decide whether the tap may begin.
    tap->setDelegate(navigation_.get());
    navigation_->view()->addGestureRecognizer(tap);
    TapCounter::taps = 0;
    uikit::testing::tapAt(window_.get(), {200, 400});
    EXPECT_EQ(TapCounter::taps, 1) << "the platform's answer lets it begin";
    NSUserDefaults::standardUserDefaults()->setBool(true, kSwitch);
    pan(200, 400, 300, 0);
    EXPECT_EQ(depth(), 2u) << "turned on later, a loaded controller has no full-screen pan";
}

TEST_F(BackGesture, WhereThePanIsInstalledOtherRecognisersOfTheControllerAreRefused) {
    start(true);
    show();
    static const objc::Class counter =
        objc::ClassBuilder<objc::Object>("BackGestureTapCounter2", objc::rootClass())
            .method("tapped", TapCounter::tapped)
            .get();
    auto target = counter->createInstance();
    auto tap = UITapGestureRecognizer::make(target.get(), objc::sel("tapped"));
    tap->setDelegate(navigation_.get());
    navigation_->view()->addGestureRecognizer(tap);
    TapCounter::taps = 0;
    uikit::testing::tapAt(window_.get(), {200, 400});
    // The wait lets any delayed recognition settle before the count is read.
    dispatch::advance(0.5);
    EXPECT_EQ(TapCounter::taps, 0);
}

}  // namespace
