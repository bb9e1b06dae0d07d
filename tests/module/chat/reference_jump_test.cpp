// The jump from a quoted message to its source, through taps on the screen and from other threads, and the
// mention that follows a reply to a group member.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "host/message_cell_reply.h"
#include "platform/dispatch/main_queue.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "tests/module/chat/swipe_fixture.h"

namespace {

using swipe_testing::ChatSwipes;
using swipe_testing::defaults;

// This is the defaults key read for jumping from a quoted preview.
constexpr const char* kJump = "com.zephyrnook.tapReferJump.enabled";
// This is the defaults key read for adding a mention when replying in a group.
constexpr const char* kMention = "com.zephyrnook.replyWithMention.enabled";

// ChatSwipes supplies start, open, rows, cellOf, swipe and the app_ and screen_ the helpers below
// use.
class ReferenceJump : public ChatSwipes {
protected:
    // The first message is quoted by the last, a screenful of talk between them.
    void startWithReply(host::LeftOut leftOut = {}, bool jump = true) {
        start(std::move(leftOut));
        defaults().setBool(jump, kJump);
        quoted_ = app_->addText(host::fromContact("wxid_chen02"), "集合地点在哪？");
        // Fourteen filler messages push the quoted first row off screen; the assertion below
        // checks that they did.
        for (int i = 0; i < 14; ++i)
            app_->addText(host::fromUser("wxid_chen02"), "第" + std::to_string(i) + "条");
        app_->addReply(host::fromUser("wxid_chen02"), "地铁站 A 口", quoted_.get());
        open("wxid_chen02");
        ASSERT_FALSE(rowOnScreen(0));
    }
    // This is the row index of the reply, which is the last message added.
    long last() const { return rows() - 1; }
    UIView* quotePreview() {
        // The reply cell's preview is found by its class; nullptr means the cell shows no quote.
        for (const auto& sub : cellOf(last())->subviews())
            if (objc::isKindOfClass(sub.get(), host::MMMsgReferPreviewView::staticClass())) return sub.get();
        return nullptr;
    }
    bool hostShowedTheQuote() {
        // The host answers a quote tap by presenting a controller, so a top controller other than
        // the root one means the host took the tap.
        return uikit::testing::topController().get() != app_->window().rootViewController().get();
    }
    // This is the class object, used as the receiver for the navigator's class methods.
    objc::Ref<> navigator() { return objc::Ref<>(objc::getClass("WCHookMessageNavigator")); }

    objc::Ref<host::CMessageWrap> quoted_;
};

TEST_F(ReferenceJump, ATapOnTheQuotedPreviewTakesTheChatToTheQuotedMessage) {
    startWithReply();
    ASSERT_NE(quotePreview(), nullptr);
    uikit::testing::tap(quotePreview());
    EXPECT_TRUE(rowOnScreen(0));
    EXPECT_FALSE(hostShowedTheQuote()) << "the module handled the tap";
}

TEST_F(ReferenceJump, WithTheSwitchOffTheTapReachesTheHostsOwnHandler) {
    startWithReply({}, false);
    uikit::testing::tap(quotePreview());
    EXPECT_TRUE(hostShowedTheQuote());
    EXPECT_FALSE(rowOnScreen(0));
}

TEST_F(ReferenceJump, WithoutTheCellsOwnReturnTheQuotedMessageIsLocatedThroughTheScreen) {
    // With the cell's onReturnToOriginalMsg left out, row 0 is still brought on screen and the
    // host's handler is not reached.
    startWithReply({.selectors = {{"CommonMessageCellView", "onReturnToOriginalMsg"}}});
    uikit::testing::tap(quotePreview());
    EXPECT_TRUE(rowOnScreen(0));
    EXPECT_FALSE(hostShowedTheQuote());
}

TEST_F(ReferenceJump, AJumpThatFindsNoWayLetsTheHostHandleTheTap) {
    // When locateToMsg: is also left out, the tap falls through to the host.
    startWithReply({.selectors = {{"CommonMessageCellView", "onReturnToOriginalMsg"},
                                  {"BaseMsgContentViewController", "locateToMsg:"}}});
    uikit::testing::tap(quotePreview());
    EXPECT_TRUE(hostShowedTheQuote());
}

TEST_F(ReferenceJump, FromAnotherThreadTheJumpRunsOnTheMainThread) {
    startWithReply();
    objc::Ref<> cell(cellOf(last()));
    // These are atomics because the caller thread writes them while the main thread reads them.
    std::atomic<bool> done = false, jumped = false;
    std::thread caller([&] {
        jumped = objc::send<bool(objc::id)>(navigator().get(), "tryJumpFromCell:", cell.get());
        done = true;
    });
    while (!done) dispatch::drainMainQueue();
    caller.join();
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(rowOnScreen(0));
}

TEST_F(ReferenceJump, AJumpThatTimedOutNeverRunsLater) {
    startWithReply();
    objc::Ref<> cell(cellOf(last()));
    bool jumped = true;
    std::thread caller(
        [&] { jumped = objc::send<bool(objc::id)>(navigator().get(), "tryJumpFromCell:", cell.get()); });
    auto* clock = dispatch::virtualClockInUse();
    // This waits until the caller thread sleeps on the virtual clock. Moving five seconds on ends
    // its wait before the main queue runs, and advance(0) then runs the queue, where row 0 must
    // stay off screen.
    ASSERT_TRUE(clock->waitForSleepers(1));
    clock->moveTo(clock->now() + dispatch::ticksFromSeconds(5));  // the main queue never got to it
    caller.join();
    EXPECT_FALSE(jumped);
    dispatch::advance(0);
    EXPECT_FALSE(rowOnScreen(0)) << "the queued jump was called off";
}

TEST_F(ReferenceJump, ATapOnTheInputReplyPreviewTakesTheChatToTheMessageRepliedTo) {
    startWithReply();
    // Swiping the first cell sets it as the reply target. Scrolling to the last row then moves it
    // off screen before the input's preview is tapped.
    swipe(cellOf(0), false);
    dispatch::advance(0.1);
    ASSERT_EQ(replyingTo(), quoted_.get());
    table()->scrollToRow(NSIndexPath::make(0, last()));
    ASSERT_FALSE(rowOnScreen(0));
    uikit::testing::tap(host::replyPreviewOf(screen_->inputToolView()).get());
    EXPECT_TRUE(rowOnScreen(0));
}

TEST_F(ReferenceJump, TheSenderTestKnowsTheInputPreviewAndNil) {
    startWithReply();
    auto test = [&](objc::Object* sender) {
        return objc::send<bool(objc::id)>(navigator().get(), "senderLooksLikeReferView:", sender);
    };
    // A nil sender and an input refer view both count as refer views. A tap recogniser is judged
    // by its view, which is nil here, so it counts too. The message cell's quote preview and its
    // recogniser do not count.
    EXPECT_TRUE(test(nullptr));
    auto inputPreview = UIView::make({}, host::MMInputMsgReferView::staticClass());
    EXPECT_TRUE(test(inputPreview.get()));
    EXPECT_TRUE(test(UITapGestureRecognizer::make(nullptr, nullptr).get()))
        << "a tap recogniser on no view is judged by its view, nil";
    EXPECT_FALSE(test(quotePreview()));
    EXPECT_FALSE(test(quotePreview()->gestureRecognizers()[0].get()));
}

class ReplyMention : public ChatSwipes {};

// The same sender is quoted in each case. The chat is closed and the queue run between cases so
// that each case opens afresh. Only the group case with the switch on fills the input, with the
// name and a trailing space.
TEST_F(ReplyMention, QuotingAGroupMemberMentionsThemOnlyInGroupsAndWithTheSwitchOn) {
    struct Case {
        const char* name;
        bool group, mention;
        std::string expected;
    };
    const Case cases[] = {{"a group member, switch on", true, true, "@陈一鸣 "},
                          {"a group member, switch off", true, false, ""},
                          {"a private chat, switch on", false, true, ""}};
    start();
    for (const auto& c : cases) {
        defaults().setBool(c.mention, kMention);
        std::string chat = c.group ? "20431@chatroom" : "wxid_chen02";
        app_->addText(c.group ? host::fromMember(chat, "wxid_chen02") : host::fromContact(chat), "下周见");
        open(chat);
        swipe(cellOf(rows() - 1), false);
        dispatch::advance(0.3);
        EXPECT_NE(replyingTo(), nullptr) << c.name;
        EXPECT_EQ(inputText(), c.expected) << c.name;
        app_->closeChat(screen_.get());
        dispatch::advance(0);
    }
}

}  // namespace
