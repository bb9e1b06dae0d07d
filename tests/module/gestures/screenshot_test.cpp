/*
 * Drives the triple-tap screenshot on a chat screen of the host. A triple tap in an open part of
 * the chat captures the window, puts the image on the general pasteboard and then pastes it into
 * the input box. The indicator names each stage as it happens. Some tests send the screen's added
 * methods by selector (performScreenshotAndSend, autoTriggerPaste, triggerPasteMenu:) to reach the
 * failure and copy-only paths without a tap. All waits run on the fixture's virtual clock.
 */
#include <gmock/gmock.h>

#include "platform/uikit/button.h"
#include "platform/uikit/menu_controller.h"
#include "platform/uikit/pasteboard.h"
#include "tests/module/gestures/gesture_fixture.h"

namespace {

using gesture_testing::ChatGestures;

// The point lies inside the trigger area of the 390×844 window (x 50 to 340, y 100 to 744). It is
// clear of the button and the panel that one test adds.
constexpr CGPoint kEmptyPartOfTheChat{195, 400};

TEST_F(ChatGestures, ATripleTapPastesAScreenshotOfTheWindowIntoTheInputBox) {
    start();
    inputBox()->becomeFirstResponder();  // the user is writing
    // Recording the count shows that exactly one pasteboard write happens.
    long changes = UIPasteboard::generalPasteboard()->changeCount();
    uikit::testing::tapAt(window(), kEmptyPartOfTheChat, 3);
    EXPECT_EQ(indicator(), "提示：📸 正在截图");

    // By 0.1 s the capture is already on the pasteboard.
    dispatch::advance(0.1);
    auto shot = UIPasteboard::generalPasteboard()->image();
    ASSERT_TRUE(shot);
    EXPECT_EQ(UIPasteboard::generalPasteboard()->changeCount(), changes + 1);
    // 390 × 3 = 1170 pixels wide and 844 × 3 = 2532 high.
    EXPECT_EQ(shot->pixels().width, 390 * 3) << "the window times the screen's scale";
    EXPECT_EQ(shot->pixels().height, 844 * 3);
    EXPECT_EQ(indicator(), "提示：截图已复制，正在启动粘贴");

    // At 0.4 s the box has focus but nothing is pasted yet. By 0.9 s the paste has happened.
    dispatch::advance(0.3);
    EXPECT_TRUE(inputBox()->isFirstResponder());
    EXPECT_EQ(inputBox()->pastedImage(), nullptr);
    dispatch::advance(0.5);
    EXPECT_EQ(inputBox()->pastedImage(), shot.get());
    EXPECT_EQ(indicator(), "提示：截图已粘贴");

    // The copy notice's own 2-second timer falls due at 2.1 s and must not cut the paste notice short.
    dispatch::advance(1.5);
    EXPECT_EQ(indicator(), "提示：截图已粘贴");
    // At 2.51 s the paste notice is gone.
    dispatch::advance(0.11);
    EXPECT_EQ(indicator(), std::nullopt);
}

TEST_F(ChatGestures, TheScreenshotShowsTheChatScreenAsDrawn) {
    start();
    screen_->view()->setBackgroundColor(UIColor::make({0, 0.5, 0, 1}).get());
    // Clearing the table's background lets the view's green show at the sampled point.
    screen_->tableView()->setBackgroundColor(nullptr);
    uikit::testing::tapAt(window(), kEmptyPartOfTheChat, 3);
    dispatch::advance(0.1);
    auto shot = UIPasteboard::generalPasteboard()->image();
    ASSERT_TRUE(shot);
    const auto& p = shot->pixels();
    // The byte offset of point (195, 600) uses scale 3 and 4 bytes a pixel, row by row. The green
    // of 0.5 is expected to be stored as 128.
    const std::uint8_t* at = p.rgba.data() + (600 * 3 * p.width + 195 * 3) * 4;
    EXPECT_EQ((std::vector<int>{at[0], at[1], at[2], at[3]}), (std::vector<int>{0, 128, 0, 255}));
}

// Stands for an emoji or sticker panel over the chat.
objc::Class stickerPanelClass() {
    // The name contains "WCStickerPanel", one of the parts kScreenshotBlockers matches. The static
    // value means the class is built only once.
    static objc::Class cls = objc::ClassBuilder<UIView>("WCStickerPanelView", UIView::staticClass()).get();
    return cls;
}

TEST_F(ChatGestures, TriplTapsOnButtonsPanelsOrNearTheEdgesTakeNoScreenshot) {
    start();
    auto button = UIButton::make(UIButtonType::system);
    button->setFrame({{150, 300}, {90, 40}});
    screen_->view()->addSubview(button);
    auto panel = UIView::make({{100, 500}, {190, 100}}, stickerPanelClass());
    screen_->view()->addSubview(panel);
    struct Case {
        const char* where;
        CGPoint point;
    };
    // The cases hit the button (150 to 240, 300 to 340) and the panel (100 to 290, 500 to 600).
    // They also test x 30 < 50, x 360 ≥ 340, y 760 ≥ 744 and y 70 < 100. The 3-second wait keeps
    // each triple tap apart and lets any notice expire before the next case.
    for (auto [where, point] :
         {Case{"on a button", {195, 320}}, Case{"on a sticker panel", {195, 550}},
          Case{"near the left edge", {30, 400}}, Case{"near the right edge", {360, 400}},
          Case{"near the bottom", {195, 760}}, Case{"on the navigation bar", {195, 70}}}) {
        uikit::testing::tapAt(window(), point, 3);
        dispatch::advance(3);
        EXPECT_FALSE(UIPasteboard::generalPasteboard()->image()) << where;
        EXPECT_EQ(indicator(), std::nullopt) << where;
    }
    uikit::testing::tapAt(window(), kEmptyPartOfTheChat, 3);
    dispatch::advance(0.1);
    EXPECT_TRUE(UIPasteboard::generalPasteboard()->image()) << "and one in the open does";
}

TEST_F(ChatGestures, WithoutAWindowToDrawTheScreenshotFails) {
    start();
    // The first call has a window and succeeds. After the frame is zeroed, only the indicator can
    // tell, because the earlier image stays on the pasteboard.
    objc::send<void>(screen_.get(), "performScreenshotAndSend");
    EXPECT_TRUE(UIPasteboard::generalPasteboard()->image());
    window()->setFrame({});
    objc::send<void>(screen_.get(), "performScreenshotAndSend");
    EXPECT_EQ(indicator(), "提示：截图失败");
}

TEST_F(ChatGestures, WithoutAFocusedBoxTheFirstInputLikeViewIsTakenAndOnlyCopiedTo) {
    start();
    // Nothing focused: the search goes depth first and meets the tool view (named like an input) before
    // the text view inside it; the tool view cannot paste.
    objc::send<void>(screen_.get(), "autoTriggerPaste");
    EXPECT_EQ(indicator(), "提示：已复制到剪贴板");
}

TEST_F(ChatGestures, AnInputThatIsNoPasteableBoxOnlyGetsTheCopyNotice) {
    start();
    // Removing the tool view leaves no input-like view at all, so the notice says none was found.
    screen_->inputToolView()->removeFromSuperview();
    objc::send<void>(screen_.get(), "autoTriggerPaste");
    EXPECT_EQ(indicator(), "提示：未找到输入框，已复制到剪贴板");
    // Waiting 2 s lets that notice go before the next one is read.
    dispatch::advance(2);
    // Named like a chat input, so taken for one, but neither a text view nor a box the host pastes into.
    auto cls = objc::ClassBuilder<UIView>("ChatInputPlaceholderView", UIView::staticClass()).get();
    screen_->view()->addSubview(UIView::make({{0, 0}, {10, 10}}, cls));
    objc::send<void>(screen_.get(), "autoTriggerPaste");
    EXPECT_EQ(indicator(), "提示：已复制到剪贴板");
}

TEST_F(ChatGestures, ThePasteMenuPointsAtTheMiddleOfTheBox) {
    start();
    objc::send<void(objc::id)>(screen_.get(), "triggerPasteMenu:", inputBox());
    auto* menu = UIMenuController::sharedMenuController();
    EXPECT_TRUE(menu->isMenuVisible());
    EXPECT_EQ(menu->targetView().get(), inputBox());
    CGRect b = inputBox()->bounds();
    // The menu aims at a 1×1 rect at the box's centre.
    EXPECT_EQ(menu->targetRect(), (CGRect{{b.size.width / 2, b.size.height / 2}, {1, 1}}));
    EXPECT_EQ(indicator(), "提示：请手动点击粘贴");
}

}  // namespace
