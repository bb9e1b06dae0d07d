// A long press on the chat input box opens the emoji board on its search tab.
#include <gtest/gtest.h>

#include "appearance_fixture.h"
#include "host/chat_screen.h"
#include "host/emoticon_board.h"
#include "platform/uikit/long_press_gesture_recognizer.h"
#include "platform/uikit/testing.h"

namespace {

using appearance_testing::HostWithModule;

// This defaults key is the switch checked when a recogniser is installed.
constexpr const char* kSwitch = "com.zephyrnook.longPressSearchEmoji.enabled";

class EmojiLongPress : public HostWithModule {
protected:
    // tabBarDelay is static, so it is reset after each test to stop one test's delay from reaching
    // the next.
    void TearDown() override { host::MMEmoticonBoardView::tabBarDelay = 0; }

    // This collects only the long-press recognisers attached directly to the view and skips every
    // other kind.
    static std::vector<UILongPressGestureRecognizer*> presses(const UIView* view) {
        std::vector<UILongPressGestureRecognizer*> found;
        for (const auto& r : view->gestureRecognizers())
            if (auto* press = objc::cast<UILongPressGestureRecognizer>(r.get())) found.push_back(press);
        return found;
    }
    void openChat() {
        chat_ = app_->openChat("wxid_chen02");
        // The window is laid out so the chat's views are in place before the tests read them.
        app_->window().layoutIfNeeded();
    }
    host::MMEmoticonBoardView* board() const {
        // This finds the emoticon board inside the chat's view, or returns null when none is open.
        return host::MMEmoticonBoardView::openIn(chat_->view().get());
    }

    objc::Ref<host::BaseMsgContentViewController> chat_;
};

TEST_F(EmojiLongPress, APressOpensTheBoardAndSelectsItsFirstTab) {
    start();
    set(kSwitch, true);
    openChat();
    auto* box = chat_->inputToolView()->textView();
    ASSERT_EQ(presses(box).size(), 1u);
    UILongPressGestureRecognizer* press = presses(box)[0];
    // The recogniser fires after half a second within 20 points of movement and one touch. It lets
    // touches still reach the box, and the box is its delegate.
    EXPECT_EQ(press->minimumPressDuration(), 0.5);
    EXPECT_EQ(press->allowableMovement(), 20);
    EXPECT_EQ(objc::send<unsigned long>(press, "numberOfTouchesRequired"), 1u);
    EXPECT_FALSE(press->cancelsTouchesInView());
    EXPECT_EQ(press->delegate().get(), box);

    uikit::testing::longPress(box);
    ASSERT_NE(board(), nullptr) << "the board opened";
    // The tab is selected on a later turn of the dispatch queue, so the clock is advanced before
    // reading it.
    dispatch::advance(0.01);
    EXPECT_EQ(board()->selectedTab(), 0);
}

TEST_F(EmojiLongPress, OneRecogniserPerBoxUntilTheHostRemovesIt) {
    start();
    set(kSwitch, true);
    openChat();
    auto* box = chat_->inputToolView()->textView();
    // Running both install paths again on a box that already has a recogniser adds no second one.
    objc::send<void>(box, "didMoveToWindow");
    objc::send<void>(box, "zn_installEmojiLongPress");
    ASSERT_EQ(presses(box).size(), 1u);
    box->removeGestureRecognizer(presses(box)[0]);
    objc::send<void>(box, "didMoveToWindow");
    EXPECT_EQ(presses(box).size(), 1u) << "a new one in place of the removed one";
}

TEST_F(EmojiLongPress, TheSwitchIsReadAtInstallOnly) {
    start();
    openChat();
    EXPECT_TRUE(presses(chat_->inputToolView()->textView()).empty());
    set(kSwitch, true);
    // A box made after the switch is on gets its recogniser from make itself, before it is in any
    // window.
    auto box = host::MMGrowTextView::make(40);
    EXPECT_EQ(presses(box.get()).size(), 1u);
    set(kSwitch, false);
    objc::send<void>(box.get(), "didMoveToWindow");
    EXPECT_EQ(presses(box.get()).size(), 1u) << "turning it off removes nothing";
}

TEST_F(EmojiLongPress, ALateTabBarIsNotSelectedAndABoxOutsideAToolViewOpensNothing) {
    start();
    set(kSwitch, true);
    // The tab bar now appears 0.05 s after the board. That is too late for the selection, so the
    // selected tab stays at -1.
    host::MMEmoticonBoardView::tabBarDelay = 0.05;
    openChat();
    uikit::testing::longPress(chat_->inputToolView()->textView());
    dispatch::advance(0.1);
    ASSERT_NE(board(), nullptr);
    ASSERT_NE(board()->tabBar(), nullptr);
    EXPECT_EQ(board()->selectedTab(), -1);

    // This grow text view sits outside any input tool view. Pressing it leaves the earlier board's
    // tab unselected.
    auto loose = host::MMGrowTextView::make(40);
    loose->setFrame({{0, 100}, {200, 40}});
    app_->window().addSubview(loose.get());
    uikit::testing::longPress(loose.get());
    dispatch::advance(0.1);
    EXPECT_EQ(board()->selectedTab(), -1);
    loose->removeFromSuperview();
}

}  // namespace
