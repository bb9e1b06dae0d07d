// The chats list's long-press preview with the module loaded into the stand-in host: one recogniser per row,
// the overlay and preview as the 390 × 844 screen places them, taps inside and outside, and a commit that
// opens the chat once however the press ends.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/chat_screen.h"
#include "host/host.h"
#include "host/main_frame.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/application.h"
#include "platform/uikit/button.h"
#include "platform/uikit/feedback_generator.h"
#include "platform/uikit/long_press_gesture_recognizer.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/testing.h"

namespace {

// Each test builds the host, loads the module, sets the preview switch and reloads the chats table
// so that rows exist, then finds the module's views in the window by tag. A long press on the
// first row shows a window-sized overlay, the preview and a button below it. Taps and presses come
// from uikit::testing, and dispatch::advance runs timers and animations on the virtual clock.
constexpr const char* kSwitch = "com.zephyrnook.longPressPreview.enabled";
// Tags the tests look up in the window; a tag that is not found means that view is not shown.
constexpr long kOverlay = 998, kPreview = 999, kButton = 1001;

// Counts only long-press recognisers, ignoring any other gesture the cell carries.
long longPressCount(const UIView* view) {
    long count = 0;
    for (const auto& r : view->gestureRecognizers())
        count += objc::cast<UILongPressGestureRecognizer>(r.get()) != nullptr;
    return count;
}

class SessionPreview : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    void start(bool on = true, host::LeftOut leftOut = {}) {
        host::Description description = host::standardDescription();
        description.leftOut = std::move(leftOut);
        app_ = std::make_unique<host::Host>(std::move(description));
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        NSUserDefaults::standardUserDefaults()->setBool(on, kSwitch);
        reload();
    }
    // Reloading, laying out and advancing by zero together let the cells be configured and any
    // dispatched work run before a test reads rows.
    void reload() {
        table()->reloadData();
        app_->window().layoutIfNeeded();
        dispatch::advance(0);
    }
    host::NewMainFrameViewController& frame() {
        return *objc::cast<host::NewMainFrameViewController>(&app_->mainFrame());
    }
    UITableView* table() { return frame().tableView(); }
    objc::Ref<UITableViewCell> row(long index) {
        return table()->cellForRow(NSIndexPath::make(index, 0).get());
    }
    objc::Ref<UIView> tagged(long tag) { return app_->window().viewWithTag(tag); }
    void peekFirstRow() {
        // The row is held for 0.6 s, then a second of virtual time lets the preview's appearance
        // finish.
        uikit::testing::longPress(row(0).get(), 0.6);
        dispatch::advance(1);
    }
    std::string topChat() {
        auto* screen =
            objc::cast<host::BaseMsgContentViewController>(app_->navigation().topViewController().get());
        // Gives an empty string when the top screen is not a chat screen, for example while the
        // chats list is still on top.
        return screen ? stringValue(screen->contact()->userName).value_or("") : std::string();
    }

    std::unique_ptr<host::Host> app_;
};

TEST_F(SessionPreview, EachRowCarriesOneLongPressThroughReloads) {
    start();
    // Reloads hand back reused cells, and each must still carry exactly one long press, not one
    // per configuration.
    for (int pass = 0; pass < 3; ++pass) reload();  // cells come back for reuse
    ASSERT_FALSE(table()->visibleCells().empty());
    for (const auto& cell : table()->visibleCells()) EXPECT_EQ(longPressCount(cell.get()), 1);
}

TEST_F(SessionPreview, SwitchOffPreparesNoRowAndIgnoresPreparedOnes) {
    start(false);
    EXPECT_EQ(longPressCount(row(0).get()), 0);
    // Rows are prepared with the switch on and then it is turned off, which checks that the switch
    // is read again when the press happens.
    NSUserDefaults::standardUserDefaults()->setBool(true, kSwitch);
    reload();
    NSUserDefaults::standardUserDefaults()->setBool(false, kSwitch);
    peekFirstRow();
    EXPECT_EQ(tagged(kOverlay), nullptr);
    EXPECT_EQ(tagged(kPreview), nullptr);
}

TEST_F(SessionPreview, PreviewSitsWhereThe390By844ScreenPutsIt) {
    start();
    const std::size_t impacts = UIImpactFeedbackGenerator::recordedImpacts().size();
    peekFirstRow();
    auto overlay = tagged(kOverlay), preview = tagged(kPreview);
    auto button = objc::cast<UIButton>(tagged(kButton));
    ASSERT_TRUE(overlay && preview && button);
    EXPECT_EQ(overlay->isa()->name(), "PeekPassThroughView");
    EXPECT_EQ(overlay->frame(), app_->window().bounds());
    // On the 390 × 844 window, 351 = 390 × 0.9 and 19.5 = (390 − 351) / 2 centres the preview;
    // 506.4 = 844 × 0.6, and 128.8 is 40 above the centred 168.8.
    const CGRect p = preview->frame();
    EXPECT_DOUBLE_EQ(p.origin.x, 19.5);
    EXPECT_DOUBLE_EQ(p.origin.y, 128.8);
    EXPECT_DOUBLE_EQ(p.size.width, 351);
    EXPECT_DOUBLE_EQ(p.size.height, 506.4);
    EXPECT_DOUBLE_EQ(preview->alpha(), 1);
    const CGRect b = button->frame();
    // The button sits 70 below the preview's bottom, at 635.2 + 70 = 705.2, with the preview's
    // width and x.
    EXPECT_DOUBLE_EQ(b.origin.y, p.origin.y + p.size.height + 70);
    EXPECT_DOUBLE_EQ(b.origin.x, p.origin.x);
    EXPECT_DOUBLE_EQ(b.size.width, p.size.width);
    EXPECT_DOUBLE_EQ(b.size.height, 44);
    EXPECT_EQ(button->titleLabel()->text(), "进入对话框");
    ASSERT_EQ(UIImpactFeedbackGenerator::recordedImpacts().size(), impacts + 1);
    EXPECT_EQ(UIImpactFeedbackGenerator::recordedImpacts().back(), UIImpactFeedbackStyle::medium);
    EXPECT_EQ(app_->navigation().viewControllers().size(), 1u);  // nothing opened yet
}

TEST_F(SessionPreview, TapInsideKeepsThePreviewAndTapOutsideClosesIt) {
    struct Case {
        CGPoint at;
        bool stays;
    };
    // (195, 380) falls inside the preview's 128.8 to 635.2 band; (195, 60) is above it, and (20,
    // 800) is below both the preview and the button, which ends at 749.2.
    for (const Case& c : {Case{{195, 380}, true}, Case{{195, 60}, false}, Case{{20, 800}, false}}) {
        SCOPED_TRACE(c.at.y);
        // The host starts only once, and a preview is shown again only when the previous tap has
        // closed it.
        if (!app_) start();
        if (!tagged(kPreview)) peekFirstRow();
        uikit::testing::tapAt(&app_->window(), c.at);
        dispatch::advance(1);
        EXPECT_EQ(tagged(kPreview) != nullptr, c.stays);
        EXPECT_EQ(tagged(kOverlay) != nullptr, c.stays);
        EXPECT_EQ(tagged(kButton) != nullptr, c.stays);
    }
    // No tap, inside or outside, opens a chat.
    EXPECT_TRUE(frame().openedChats.empty());
}

TEST_F(SessionPreview, APressOnThePreviewOpensTheChatOnceHoweverItEnds) {
    start();
    peekFirstRow();
    auto preview = tagged(kPreview);
    ASSERT_TRUE(preview);
    const CGPoint at = uikit::testing::centerInWindow(preview.get());
    auto finger = uikit::testing::Finger::down(&app_->window(), at);
    dispatch::advance(0.35);          // began: the commit starts its 0.25 s animation
    finger.moveTo({at.x + 3, at.y});  // changed
    finger.lift();                    // ended, still within the animation
    dispatch::advance(1);
    // The press began, moved and ended during a single commit, yet the chat opened only once.
    EXPECT_EQ(frame().openedChats, std::vector<std::string>{"wxid_chen02"});
    EXPECT_EQ(topChat(), "wxid_chen02");
    auto chatView = app_->navigation().topViewController()->view();
    EXPECT_DOUBLE_EQ(chatView->alpha(), 1);  // the preview's fade and shrink do not stay with the screen
    EXPECT_EQ(chatView->transform(), CGAffineTransformIdentity);
    EXPECT_EQ(tagged(kPreview), nullptr);
    EXPECT_EQ(tagged(kOverlay), nullptr);
    EXPECT_EQ(tagged(kButton), nullptr);
}

TEST_F(SessionPreview, TwoTapsOnTheButtonOpenTheChatOnce) {
    start();
    peekFirstRow();
    auto button = tagged(kButton);
    ASSERT_TRUE(button);
    uikit::testing::tap(button.get());
    // The second tap lands while the first open is under way and must not open the chat again.
    uikit::testing::tap(button.get());
    dispatch::advance(1);
    EXPECT_EQ(frame().openedChats, std::vector<std::string>{"wxid_chen02"});
}

TEST_F(SessionPreview, HostWithoutAPeekProviderShowsNothing) {
    // Without the host's previewingContext:viewControllerForLocation:, neither the overlay nor the
    // preview appears.
    start(true,
          {.selectors = {{"NewMainFrameViewController", "previewingContext:viewControllerForLocation:"}}});
    peekFirstRow();
    EXPECT_EQ(tagged(kOverlay), nullptr);
    EXPECT_EQ(tagged(kPreview), nullptr);
}

}  // namespace
