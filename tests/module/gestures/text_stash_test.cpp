/*
 * Drives the stash gestures on the chat input box. A right swipe on the box saves its text and
 * empties it. A left swipe puts the saved text back 0.1 s later and focuses the box. Each outcome
 * shows briefly in the indicator. The file also counts the recognisers the module adds when the
 * screen appears. It sends the screen's added methods by selector to check the indicator's timers
 * and the toast layout.
 */
#include <gmock/gmock.h>

#include "platform/uikit/swipe_gesture_recognizer.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "tests/module/gestures/gesture_fixture.h"

namespace {

using gesture_testing::ChatGestures;

TEST_F(ChatGestures, ARightSwipeStashesTheTextAndALeftSwipeBringsItBackExactly) {
    start();
    // The draft has leading and trailing spaces and a newline, so the check below proves the stash
    // restores it untrimmed.
    const std::string draft = "  明天见\n see you ";
    uikit::testing::type(inputBox(), draft);

    swipeInputBox(UISwipeGestureRecognizerDirectionRight);
    EXPECT_EQ(inputBox()->text(), "");
    EXPECT_EQ(indicator(), "提示：已保存内容");
    // The notice still shows at 0.99 s and is gone at 1.01 s. The view is removed by 1.26 s.
    dispatch::advance(0.99);
    EXPECT_EQ(indicator(), "提示：已保存内容");
    dispatch::advance(0.02);
    EXPECT_EQ(indicator(), std::nullopt) << "hidden after 1 second";
    dispatch::advance(0.25);
    EXPECT_EQ(indicatorView(), nullptr) << "taken off the screen once faded";

    swipeInputBox(UISwipeGestureRecognizerDirectionLeft);
    EXPECT_EQ(inputBox()->text(), "") << "the text comes back a tenth of a second later";
    dispatch::advance(0.1);
    EXPECT_EQ(inputBox()->text(), draft);
    // The restored box also takes focus.
    EXPECT_TRUE(inputBox()->isFirstResponder());
    EXPECT_EQ(indicator(), "提示：已恢复内容");

    dispatch::advance(2);
    // The restore emptied the stash, so a second left swipe finds nothing, and the box keeps the
    // draft.
    swipeInputBox(UISwipeGestureRecognizerDirectionLeft);
    EXPECT_EQ(indicator(), "提示：无暂存内容");
    dispatch::advance(0.1);
    EXPECT_EQ(inputBox()->text(), draft);
}

TEST_F(ChatGestures, ABoxOfOnlyWhiteSpaceIsNotStashed) {
    start();
    // Text that is only spaces and a newline counts as empty, and it stays in the box.
    uikit::testing::type(inputBox(), "  \n");
    swipeInputBox(UISwipeGestureRecognizerDirectionRight);
    EXPECT_EQ(inputBox()->text(), "  \n");
    EXPECT_EQ(indicator(), "提示：输入框为空");
    dispatch::advance(2);
    swipeInputBox(UISwipeGestureRecognizerDirectionLeft);
    EXPECT_EQ(indicator(), "提示：无暂存内容");
}

TEST_F(ChatGestures, ASwipeAwayFromTheInputBoxDoesNothing) {
    start();
    uikit::testing::type(inputBox(), "留着");
    // The banner covers y 300 to 380. A swipe on it never reaches the box's recognisers.
    auto banner = UIView::make({{0, 300}, {390, 80}});
    screen_->view()->addSubview(banner);
    uikit::testing::swipe(banner.get(), UISwipeGestureRecognizerDirectionRight);
    EXPECT_EQ(inputBox()->text(), "留着");
    EXPECT_EQ(indicator(), std::nullopt);
}

TEST_F(ChatGestures, ASecondSaveReplacesTheStash) {
    start();
    uikit::testing::type(inputBox(), "第一");
    swipeInputBox(UISwipeGestureRecognizerDirectionRight);
    uikit::testing::type(inputBox(), "第二");
    // The second save overwrites the first, so the restore gives back the newer text.
    swipeInputBox(UISwipeGestureRecognizerDirectionRight);
    swipeInputBox(UISwipeGestureRecognizerDirectionLeft);
    dispatch::advance(0.1);
    EXPECT_EQ(inputBox()->text(), "第二");
}

// The kind check also counts subclasses of the given class.
long recognisersOf(const UIView& view, objc::Class cls) {
    long count = 0;
    for (const auto& r : view.gestureRecognizers())
        if (objc::isKindOfClass(r.get(), cls)) ++count;
    return count;
}

TEST_F(ChatGestures, RepeatedAppearancesAddEachRecogniserOnce) {
    start();
    // After three more appearances there are still two swipes (right and left) and one tap.
    for (int i = 0; i < 3; ++i) objc::send<void>(screen_.get(), "viewDidAppear:", true);
    EXPECT_EQ(recognisersOf(*screen_->view(), UISwipeGestureRecognizer::staticClass()), 2);
    EXPECT_EQ(recognisersOf(*screen_->view(), UITapGestureRecognizer::staticClass()), 1);
}

TEST_F(ChatGestures, SwitchesOffAddNothing) {
    start(false, false);
    EXPECT_EQ(recognisersOf(*screen_->view(), UISwipeGestureRecognizer::staticClass()), 0);
    EXPECT_EQ(recognisersOf(*screen_->view(), UITapGestureRecognizer::staticClass()), 0);
}

TEST_F(ChatGestures, AnEarlierMessagesTimerDoesNotHideANewerOne) {
    start();
    // Sends the indicator method with a hide delay, the same way the module's own notices use it.
    auto say = [&](const char* text, double seconds) {
        objc::send<void(objc::id, double)>(
            screen_.get(), "updateScreenshotIndicator:hideAfter:", NSString::make(text).get(), seconds);
    };
    // The first message's timer is due at 1.0 s and the second's at 1.6 s. At 1.2 s only the
    // second shows, and at 1.7 s nothing does.
    say("提示：第一条", 1.0);
    dispatch::advance(0.6);
    say("提示：第二条", 1.0);
    dispatch::advance(0.6);
    EXPECT_EQ(indicator(), "提示：第二条") << "the first message's timer is cancelled";
    dispatch::advance(0.5);
    EXPECT_EQ(indicator(), std::nullopt);
}

TEST_F(ChatGestures, ALongMessageFillsTheWidthLessFortyAndTruncatesOnOneLine) {
    start();
    // 200 letters are far wider than the screen, so the width hits its upper bound.
    objc::send<void(objc::id)>(screen_.get(),
                               "showToast:", NSString::make("提示：" + std::string(200, 'x')).get());
    UIView* pill = indicatorView();
    ASSERT_NE(pill, nullptr);
    double width = screen_->view()->bounds().size.width;
    // With a width of 350 = 390 − 40, x = 390 − 350 − 12 = 28, as in indicatorFrame. The radius is
    // half the height of 32.
    EXPECT_EQ(pill->frame().size.width, width - 40);
    EXPECT_EQ(pill->frame().origin.x, 28);
    EXPECT_EQ(pill->layer()->cornerRadius(), 16);
    EXPECT_FALSE(pill->isUserInteractionEnabled());
    auto* label = objc::cast<UILabel>(pill->subviews()[0].get());
    EXPECT_EQ(label->numberOfLines(), 1);
    // The label is inset 8 on each side: 350 − 16 gives width − 56.
    EXPECT_EQ(label->frame(), (CGRect{{8, 0}, {width - 56, 32}}));
    dispatch::advance(1.59);
    EXPECT_TRUE(indicator());
    dispatch::advance(0.02);
    EXPECT_FALSE(indicator()) << "a toast hides after 1.6 seconds";
}

}  // namespace
