// The small host patches: icon tints, keyboard logo, advertisements, the image viewer's edge close, image
// information, the attachment panel's page dots and desktop login confirmation.
#include <gtest/gtest.h>

#include <thread>

#include "appearance_fixture.h"
#include "host/ad_views.h"
#include "host/attachment_panel.h"
#include "host/chat_screen.h"
#include "host/desktop_login.h"
#include "host/image_viewer.h"
#include "host/keyboard_views.h"
#include "host/theme_manager.h"
#include "platform/foundation/nsdata.h"
#include "platform/services/color_archive.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/testing.h"

namespace {

using appearance_testing::HostWithModule;

class HostPatches : public HostWithModule {
protected:
    // The first pixel's RGBA bytes are scaled to 0–1 components.
    static RGBAColor tintOf(const UIImage* icon) {
        const auto& p = icon->pixels().rgba;
        return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
    }
    // This stores the tint mode string, and "custom" selects the colour stored under
    // svgColor.value.
    static void setMode(const char* mode) {
        NSUserDefaults::standardUserDefaults()->setObject(NSString::make(mode).get(),
                                                          "com.zephyrnook.svgColor.mode");
    }
    objc::Ref<UIImage> icon() {
        // The theme manager is asked for the chat_more icon at 4 × 4, passing white(0) as the
        // colour.
        return host::MMThemeManager::make()->svgImage("chat_more", {4, 4}, UIColor::white(0).get());
    }
};

TEST_F(HostPatches, IconsTakeTheHostsColourARandomOneOrTheCustomOne) {
    start();
    // With the switch off the icon keeps the host's black.
    EXPECT_EQ(tintOf(icon().get()).red, 0) << "the host's black";
    set("com.zephyrnook.svgColor.enabled", true);
    // Two requests in a row should give different random colours, each with alpha at least 0.69.
    RGBAColor first = tintOf(icon().get()), second = tintOf(icon().get());
    EXPECT_GE(first.alpha, 0.69);
    EXPECT_FALSE(first.red == second.red && first.green == second.green && first.blue == second.blue &&
                 first.alpha == second.alpha)
        << "a new colour for each request";
    setMode("custom");
    RGBAColor blue = tintOf(icon().get());
    EXPECT_EQ(blue.red, 0);
    // With no value stored, custom mode falls back to the system blue of (0, 122/255, 1).
    EXPECT_NEAR(blue.green, 122 / 255.0, 1e-9);
    EXPECT_EQ(blue.blue, 1) << "the system blue while none is stored";
    // Three bytes that are no colour archive leave the blue fallback in place.
    NSUserDefaults::standardUserDefaults()->setObject(NSData::make(std::vector<std::uint8_t>{1, 2, 3}).get(),
                                                      "com.zephyrnook.svgColor.value");
    EXPECT_EQ(tintOf(icon().get()).blue, 1) << "an archive that does not decode";
    NSUserDefaults::standardUserDefaults()->setObject(archivedColorData({1, 0.5, 0, 1}).get(),
                                                      "com.zephyrnook.svgColor.value");
    // A decoded archive's colour is used, with green at 0.5 within rounding.
    EXPECT_NEAR(tintOf(icon().get()).green, 0.5, 0.01);
}

TEST_F(HostPatches, TheKeyboardLogoAndAdvertisementsFollowTheirSwitches) {
    start();
    auto bar = host::WBMainInputView::make(390);
    // The logo's visibility is settled at layout, so each check is preceded by a layout pass.
    bar->layoutIfNeeded();
    EXPECT_FALSE(bar->logo()->isHidden());
    auto ad = host::WBAdSdkFlashAdView::make({{0, 0}, {390, 844}});
    app_->window().addSubview(ad.get());
    // closedWith 0 means the ad was never told to close.
    EXPECT_EQ(ad->closedWith(), 0);
    EXPECT_NE(host::WBReadRedPacketView::make({}, 3), nullptr);
    EXPECT_NE(host::WBNavLotteryButton::make({}), nullptr);

    set("com.zephyrnook.keyboardLogo.enabled", true);
    set("com.zephyrnook.adsDisabled.enabled", true);
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    EXPECT_TRUE(bar->logo()->isHidden());
    // A new ad added after the switch is on is hidden and closed with 2. The ad added earlier is
    // not checked again.
    auto next = host::WBAdSdkFlashAdView::make({{0, 0}, {390, 844}});
    app_->window().addSubview(next.get());
    EXPECT_TRUE(next->isHidden());
    EXPECT_EQ(next->closedWith(), 2);
    // With ads disabled, both factories return null instead of a view.
    EXPECT_EQ(host::WBReadRedPacketView::make({}, 3), nullptr);
    EXPECT_EQ(host::WBNavLotteryButton::make({}), nullptr);
    ad->removeFromSuperview();
    next->removeFromSuperview();
}

TEST_F(HostPatches, ImageInformationIsForwardedOnlyWithItsSwitch) {
    start();
    auto info = host::CExtendInfoOfImg::make();
    auto image = UIImage::make({1, 1});
    auto data = NSData::make(std::vector<std::uint8_t>{9});
    // The isLongOriginImage variant is sent, and its flag is passed through.
    auto forward = [&] {
        objc::send<void(objc::id, objc::id, bool)>(
            info.get(), "setImage:withData:isLongOriginImage:", image.get(), data.get(), true);
    };
    forward();
    EXPECT_EQ(info->image(), nullptr);
    set("com.zephyrnook.imageInfoExtend.enabled", true);
    forward();
    // The image reaches the info object and the flag lands on its origin-image property. The
    // absent-selector test shows this goes through setImage:withData:isOriginImage:.
    EXPECT_EQ(info->image(), image.get());
    EXPECT_TRUE(info->isOriginImage());
}

TEST_F(HostPatches, DesktopLoginsAreConfirmedWithinTheDelay) {
    start();
    auto asked = host::ExtraDeviceLoginViewController::request(&app_->navigation());
    // After 1.3 s with the switch off there is no confirmation and no tap on the card.
    dispatch::advance(1.3);
    EXPECT_FALSE(asked->isConfirmed());
    EXPECT_EQ(asked->card()->confirmations(), 0);
    set("com.zephyrnook.autoLogin.enabled", true);
    auto login = host::ExtraDeviceLoginViewController::request(&app_->navigation());
    // With the switch on, 1.2 s is enough for the login to be confirmed.
    dispatch::advance(1.2);
    EXPECT_TRUE(login->isConfirmed());
    long before = login->card()->confirmations();
    EXPECT_GE(before, 1);
    login->card()->setNeedsLayout();
    login->card()->layoutIfNeeded();
    EXPECT_EQ(login->card()->confirmations(), before + 1) << "each layout confirms again";
}

TEST_F(HostPatches, TheAttachmentPanelsPageDotsHideOnlyThereAndOnlyOnTheMainThread) {
    start();
    set("com.zephyrnook.bottomBackground.pageControlHidden", true);
    auto chat = app_->openChat("20431@chatroom");
    auto panel = host::SelectAttachmentViewController::openIn(chat.get());
    // The dots are hidden as soon as the panel opens.
    EXPECT_TRUE(panel->pageDots()->isHidden());
    panel->pageDots()->setHidden(false);
    EXPECT_TRUE(panel->pageDots()->isHidden()) << "shown again, hidden again";
    // A page control outside the attachment panel, in the chat's view, is left visible.
    auto elsewhere = UIPageControl::make(3, {{0, 0}, {100, 20}});
    chat->view()->addSubview(elsewhere.get());
    elsewhere->setCurrentPage(1);
    EXPECT_FALSE(elsewhere->isHidden());
    set("com.zephyrnook.bottomBackground.pageControlHidden", false);
    // With the switch off, the panel's dots can be shown again.
    panel->pageDots()->setHidden(false);
    EXPECT_FALSE(panel->pageDots()->isHidden());
    set("com.zephyrnook.bottomBackground.pageControlHidden", true);
    // A setHidden: call from another thread leaves the dots shown.
    std::thread([&] { objc::send<void(bool)>(panel->pageDots(), "setHidden:", false); }).join();
    EXPECT_FALSE(panel->pageDots()->isHidden()) << "off the main thread no responder is walked";
}

TEST_F(HostPatches, AHostWithoutTheCallsThePatchesSendGoesOnUntouched) {
    // Each named selector is missing from the host. The patches that depend on them must leave the
    // host's behaviour alone.
    start({.selectors = {{"WBAdSdkFlashAdView", "closeAd:"},
                         {"CExtendInfoOfImg", "setImage:withData:isOriginImage:"},
                         {"MultiDeviceCardLoginContentView", "onTapConfirmButton"},
                         {"ExtraDeviceLoginViewController", "onConfirmBtnPress:"},
                         {"ExtraDeviceLoginViewController", "confirmBtn"}}});
    for (const char* key : {"com.zephyrnook.adsDisabled.enabled", "com.zephyrnook.imageInfoExtend.enabled",
                            "com.zephyrnook.autoLogin.enabled"})
        set(key, true);
    auto ad = host::WBAdSdkFlashAdView::make({{0, 0}, {390, 844}});
    app_->window().addSubview(ad.get());
    EXPECT_TRUE(ad->isHidden()) << "hidden even when it cannot be told to close";
    // closeAd: is absent, so the ad records no close.
    EXPECT_EQ(ad->closedWith(), 0);
    ad->removeFromSuperview();
    auto info = host::CExtendInfoOfImg::make();
    objc::send<void(objc::id, objc::id, bool)>(
        info.get(), "setImage:withData:isLongOriginImage:", UIImage::make({1, 1}).get(), nullptr, false);
    EXPECT_EQ(info->image(), nullptr);
    auto login = host::ExtraDeviceLoginViewController::request(&app_->navigation());
    dispatch::advance(1.2);
    EXPECT_FALSE(login->isConfirmed());
}

// ---- the image viewer's edge close, by host version

struct ViewerCase {
    const char* version;
    bool closesAtEdge;
};

// This test runs once per host version in the instantiation below.
class ImageViewer : public HostWithModule, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(ImageViewer, EdgeTapsCloseFromTheGateVersion) {
    // The version given to start decides whether the edge tap is installed.
    start({}, GetParam().version);
    set("com.zephyrnook.imageEdgeClose.enabled", true);
    auto open = [&] {
        auto viewer = host::WCC2CImageScrollView::make({{0, 0}, {390, 844}}, UIImage::make({100, 100}).get());
        app_->window().addSubview(viewer.get());
        viewer->layoutIfNeeded();
        return viewer;
    };
    auto viewer = open();
    long taps = 0;
    // Tap recognisers are counted after the first layout.
    for (const auto& r : viewer->gestureRecognizers())
        taps += objc::cast<UITapGestureRecognizer>(r.get()) ? 1 : 0;
    EXPECT_EQ(taps, GetParam().closesAtEdge ? 1 : 0);
    viewer->setNeedsLayout();
    viewer->layoutIfNeeded();
    // The count is subtracted after a second layout, so zero means the relayout added none.
    for (const auto& r : viewer->gestureRecognizers())
        taps -= objc::cast<UITapGestureRecognizer>(r.get()) ? 1 : 0;
    EXPECT_EQ(taps, 0) << "one recogniser, however often it lays out";
    // Below the gate version there is no recogniser and nothing more to check.
    if (!GetParam().closesAtEdge) return viewer->removeFromSuperview();

    // The window is 390 wide, so 195 is its centre and not an edge.
    uikit::testing::tapAt(&app_->window(), {195, 400});
    EXPECT_FALSE(viewer->isClosed()) << "the centre";
    uikit::testing::tapAt(&app_->window(), {312, 400});
    EXPECT_TRUE(viewer->isClosed()) << "exactly at 80 %";
    // The tapped viewer is now closed, so a fresh one is opened to test the left edge, where 39 is
    // 10 % of 390.
    auto again = open();
    uikit::testing::tapAt(&app_->window(), {39, 400});
    EXPECT_TRUE(again->isClosed()) << "at 10 %";
}

// 8.0.100 passes the 8.0.55 gate only when the version parts are compared as numbers, since as
// text it sorts before 8.0.55.
INSTANTIATE_TEST_SUITE_P(Versions, ImageViewer,
                         ::testing::Values(ViewerCase{"8.0.54", false}, ViewerCase{"8.0.55", true},
                                           ViewerCase{"8.0.100", true}));

}  // namespace
