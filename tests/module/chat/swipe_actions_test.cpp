// Swipes on message bubbles through the screen: the cell's pan begins, the release is judged, and 0.1 s
// later the host's own reply or revoke handler runs on the cell, with a haptic tap.
#include <gmock/gmock.h>

#include "platform/uikit/feedback_generator.h"
#include "tests/module/chat/swipe_fixture.h"

namespace {

using swipe_testing::ChatSwipes;
using swipe_testing::defaults;

// The host's reply entry, watched from below the module: how often the cells asked for a reply.
int hostReplies = 0;
// Each test opens a chat holding one message from the contact and one from the user, drives swipes
// through swipe_testing::ChatSwipes, and counts calls to the host's reply entry through a hook on
// CommonMessageCellView's onReply:. Defaults keys choose the action for each direction and owner,
// and turn each direction on or off. Tests advance the virtual clock before reading replyingTo,
// the reply counter or the message list.
objc::Slot<void(objc::id)> previousOnReply;
void watchOnReply(objc::Object* self, objc::SEL cmd, objc::Object* sender) {
    // The call is counted before forwarding, so the host's reply still runs and shows its preview.
    ++hostReplies;
    previousOnReply(self, cmd, sender);
}

class MessageSwipes : public ChatSwipes {
protected:
    void startWithChat(host::LeftOut leftOut = {}) {
        // hostReplies is global, so the lambda resets it for every test and hooks onReply: so that
        // the cells' replies reach watchOnReply.
        start(std::move(leftOut), [] {
            hostReplies = 0;
            objc::hookMessage("CommonMessageCellView", "onReply:", watchOnReply, previousOnReply);
        });
        // The messages are added in this order so that cellOf(0) is the contact's message and
        // cellOf(1) is the user's.
        theirs_ = app_->addText(host::fromContact("wxid_chen02"), "周六几点出发？");
        mine_ = app_->addText(host::fromUser("wxid_chen02"), "八点，地铁站见");
        open("wxid_chen02");
    }
    host::CommonMessageCellView* theirCell() { return cellOf(0); }
    host::CommonMessageCellView* myCell() { return cellOf(1); }
    std::vector<std::string> chat() {
        std::vector<std::string> all;
        for (const auto& m : app_->messageManager().messages("wxid_chen02"))
            all.push_back(stringValue(m->content).value_or(""));
        return all;
    }

    objc::Ref<host::CMessageWrap> theirs_, mine_;
};

TEST_F(MessageSwipes, ARightSwipeOnTheirMessageStartsAReplyWithAHapticTap) {
    startWithChat();
    auto impacts = UIImpactFeedbackGenerator::recordedImpacts().size();
    // false swipes rightward, because the second argument says whether the swipe goes left.
    swipe(theirCell(), false);
    EXPECT_EQ(replyingTo(), nullptr) << "the action waits a tenth of a second";
    dispatch::advance(0.1);
    EXPECT_EQ(replyingTo(), theirs_.get());
    EXPECT_EQ(hostReplies, 1);
    auto preview = host::replyPreviewOf(screen_->inputToolView());
    ASSERT_NE(preview, nullptr) << "the input area shows what is being replied to";
    ASSERT_EQ(UIImpactFeedbackGenerator::recordedImpacts().size(), impacts + 1);
    EXPECT_EQ(UIImpactFeedbackGenerator::recordedImpacts().back(), UIImpactFeedbackStyle::medium);
}

TEST_F(MessageSwipes, ARevokeSwipeOnTheUsersOwnMessageGoesThroughTheHostsRevoke) {
    startWithChat();
    // Only the left swipe on the user's own messages is set to revoke here.
    defaults().setObject(NSString::make("revoke"), "com.zephyrnook.leftSwipeMyMessage.action");
    swipe(myCell(), true);
    dispatch::advance(0.1);
    EXPECT_THAT(chat(), ::testing::ElementsAre("周六几点出发？", "你撤回了一条消息"))
        << "the user's own revoke is the host's, whatever keeps others' revokes";
    EXPECT_EQ(hostReplies, 0);
}

struct OwnerDirectionAction {
    bool mine, left;
    const char* stored;  // nullptr: nothing stored
    const char* expected;
};
class EveryCombination : public MessageSwipes, public ::testing::WithParamInterface<OwnerDirectionAction> {};

TEST_P(EveryCombination, DoesWhatItsKeySays) {
    const auto& c = GetParam();
    startWithChat();
    // For example, a left swipe on the user's message reads the leftSwipeMyMessage key.
    std::string key = std::string("com.zephyrnook.") + (c.left ? "left" : "right") + "Swipe" +
                      (c.mine ? "My" : "Their") + "Message.action";
    if (c.stored) defaults().setObject(NSString::make(c.stored), key);
    swipe(c.mine ? myCell() : theirCell(), c.left);
    dispatch::advance(0.1);
    // The outcome is reply when the host's entry ran once, revoke when the host's text replaced
    // the second message, and nothing otherwise.
    std::string outcome = hostReplies == 1                                        ? "reply"
                          : chat().size() == 2 && chat()[1] == "你撤回了一条消息" ? "revoke"
                                                                                  : "nothing";
    EXPECT_EQ(outcome, c.expected);
}

INSTANTIATE_TEST_SUITE_P(MessageSwipes, EveryCombination,
                         ::testing::Values(OwnerDirectionAction{true, true, nullptr, "reply"},
                                           OwnerDirectionAction{true, false, nullptr, "reply"},
                                           OwnerDirectionAction{false, true, nullptr, "reply"},
                                           OwnerDirectionAction{false, false, nullptr, "reply"},
                                           OwnerDirectionAction{true, true, "revoke", "revoke"},
                                           OwnerDirectionAction{true, false, "revoke", "revoke"},
                                           OwnerDirectionAction{false, true, "revoke", "nothing"},
                                           OwnerDirectionAction{false, false, "revoke", "nothing"},
                                           OwnerDirectionAction{false, true, "delete", "nothing"},
                                           OwnerDirectionAction{true, false, "quote", "reply"}),
                         [](const ::testing::TestParamInfo<OwnerDirectionAction>& testCase) {
                             const auto& c = testCase.param;
                             // Builds names such as MineLeftUnset or TheirsRightRevoke;
                             // subtracting 32 upper-cases the stored value's first letter, which
                             // works for lowercase ASCII.
                             return std::string(c.mine ? "Mine" : "Theirs") + (c.left ? "Left" : "Right") +
                                    (c.stored ? std::string(1, static_cast<char>(c.stored[0] - 32)) +
                                                    (c.stored + 1)
                                              : "Unset");
                         });

TEST_F(MessageSwipes, ASecondSwipeWithinTwoTenthsOfASecondIsIgnored) {
    startWithChat();
    auto* cell = theirCell();
    swipe(cell, false);
    dispatch::advance(0.1);
    ASSERT_EQ(hostReplies, 1);
    // This leftward swipe comes while the cell is still within 0.2 s of its last action.
    swipe(cell, true);
    dispatch::advance(0.09);  // the second action comes due 0.19 s after the first ran
    EXPECT_EQ(hostReplies, 1);
    dispatch::advance(0.1);
    // By now the 0.2 s have passed since the first action, so this swipe can act.
    swipe(cell, true);
    dispatch::advance(0.1);
    EXPECT_EQ(hostReplies, 2) << "after 0.2 s the cell acts again";
}

TEST_F(MessageSwipes, ACellWithoutAReplyEntryClearsItsFlagAtOnce) {
    startWithChat({.selectors = {{"CommonMessageCellView", "onReply:"}}});
    auto* cell = theirCell();
    swipe(cell, false);
    dispatch::advance(0.1);
    // The triggering flag is cleared even though no reply entry ran, so the cell does not stay
    // marked as acting.
    EXPECT_FALSE(objc::send<bool>(cell, "zn_isTriggering"));
    EXPECT_EQ(replyingTo(), nullptr);
}

TEST_F(MessageSwipes, ShortSteepOrSwitchedOffDragsDoNothing) {
    startWithChat();
    auto* cell = theirCell();
    drag(cell, 90, 30, 0, 100);    // short and slow
    drag(cell, 90, 100, 90, 400);  // drifts too far down
    // With the right swipe turned off, an otherwise valid rightward drag does nothing; the left
    // switch is then checked the same way.
    defaults().setBool(false, "com.zephyrnook.rightSwipe.enabled");
    drag(cell, 90, 100, 0, 400);
    dispatch::advance(1);
    EXPECT_EQ(hostReplies, 0);
    defaults().setBool(false, "com.zephyrnook.leftSwipe.enabled");
    drag(cell, 300, -100, 0, -400);
    dispatch::advance(1);
    EXPECT_EQ(hostReplies, 0);
}

TEST_F(MessageSwipes, ARightwardStartAtTheLeftEdgeIsLeftToTheBackGesture) {
    startWithChat();
    auto* cell = theirCell();
    // Just clear of the platform's own edge swipe (20 points); the pan begins where the finger is once it has
    // moved 10 points, here 29 points into the row.
    auto edgeSwipe = [&] {
        CGPoint start = cell->convertPointToView({21, cell->bounds().size.height / 2}, nullptr);
        auto finger = uikit::testing::Finger::down(&app_->window(), start);
        finger.moveTo({start.x + 8, start.y + 7});
        finger.moveTo({start.x + 100, start.y + 7}, 0.2);
        finger.lift();
        dispatch::advance(0.3);
    };
    // With the full-screen back gesture on, a rightward pan starting this close to the left edge
    // is left to it; with the gesture off, the same drag replies.
    defaults().setBool(true, "com.zephyrnook.fullScreenBackGesture.enabled");
    edgeSwipe();
    EXPECT_EQ(hostReplies, 0);
    defaults().setBool(false, "com.zephyrnook.fullScreenBackGesture.enabled");
    edgeSwipe();
    EXPECT_EQ(hostReplies, 1);
}

TEST_F(MessageSwipes, ATouchAwayFromTheBubblesSideDoesNotBegin) {
    startWithChat();
    auto* cell = myCell();
    drag(cell, 30, 100, 0, 400);  // the user's bubble is on the right
    dispatch::advance(0.3);
    EXPECT_EQ(hostReplies, 0);
}

TEST_F(MessageSwipes, TheOwnerComesFromTheAccessibilityLabelFirst) {
    startWithChat();
    auto* cell = theirCell();
    // The contact's message reads as not the user's until an accessibility label starting with the
    // shown prefix overrides that.
    EXPECT_FALSE(objc::send<bool>(cell, "zn_isMyMessage"));
    objc::send<void(objc::id)>(cell, "setAccessibilityLabel:", NSString::make("我,周六几点出发？").get());
    EXPECT_TRUE(objc::send<bool>(cell, "zn_isMyMessage"));
    EXPECT_TRUE(objc::send<bool>(myCell(), "zn_isMyMessage")) << "the view model's isSender";
}

TEST_F(MessageSwipes, WithBothSwitchesOffCellsGetNoRecogniser) {
    // start is called directly so that both switches are off before any cell is created.
    start();
    defaults().setBool(false, "com.zephyrnook.leftSwipe.enabled");
    defaults().setBool(false, "com.zephyrnook.rightSwipe.enabled");
    app_->addText(host::fromContact("wxid_chen02"), "在吗");
    open("wxid_chen02");
    // zn_swipeGesture is nil, which shows that no recogniser was attached to the cell.
    EXPECT_EQ(objc::send<objc::Ref<>>(cellOf(0), "zn_swipeGesture"), nullptr);
}

}  // namespace
