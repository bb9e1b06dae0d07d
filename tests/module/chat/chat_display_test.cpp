// Message merge, time labels and avatar display on the stand-in host's chat screens, the module's installers
// run in this process after the host starts, as the loader would run them. Each case is a fresh app.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/chat_table_view_cell.h"
#include "host/host.h"
#include "host/me_page.h"
#include "host/text_message_view_model.h"
#include "module/chat/merge_config.h"
#include "module/chat/message_merge.h"
#include "module/core/bootstrap/installers.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/layer.h"
#include "platform/uikit/layer_animation.h"
#include "platform/uikit/view_tree.h"

namespace {

using objc::Ref;

// A private contact's chat name; kGroup is a group chat's name.
constexpr const char* kFriend = "wxid_chen02";
constexpr const char* kGroup = "20431@chatroom";

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// Each test builds a fresh host through start(). The defaults store and the shared merge config
// outlive a test, so values one test writes are still there for the next.
class ChatDisplay : public ::testing::Test {
protected:
    // Message times come from the virtual clock, so gaps such as 60 and 301 seconds between
    // messages are exact.
    void SetUp() override { dispatch::useVirtualClock(); }

    // Settings read at load are stored before.
    host::Host& start() {
        // runInstallers runs after the host exists, so the hooks attach to a running host.
        app_ = std::make_unique<host::Host>();
        zn::runInstallers();
        return *app_;
    }
    // Reads, edits and writes back the settings, so a test changes one field and keeps the rest,
    // including its own earlier edits.
    static void editMerge(void (*edit)(zn::merge::Settings&)) {
        zn::merge::Settings s = WMMConfig::shared().settings();
        edit(s);
        WMMConfig::shared().setSettings(s);
    }
    Ref<host::BaseMsgContentViewController> open(const std::string& chat) {
        // Settles right after opening so the cells exist before anything reads them.
        auto screen = app_->openChat(chat);
        settle(*screen);
        return screen;
    }
    // What arrived is taken in and laid out; background work ends on the main queue.
    static void settle(host::BaseMsgContentViewController& screen) {
        // Three rounds of one virtual second plus a layout pass, so work queued during one pass's
        // layout runs and is laid out in the next.
        for (int turn = 0; turn < 3; ++turn) {
            dispatch::advance(1);
            screen.view()->window()->layoutIfNeeded();
        }
    }
    template <class Done>
    static bool eventually(host::BaseMsgContentViewController& screen, Done done) {
        // The deadline is in real time rather than virtual time, because work on other threads
        // runs in real time. yield gives those threads a turn between rounds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (settle(screen); !done(); settle(screen)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }
    // The message cells of the chat, top to bottom.
    static std::vector<Ref<host::CommonMessageCellView>> cells(host::BaseMsgContentViewController& screen) {
        // The order of visibleCells is not relied on: sorting by frame origin puts the top message
        // first. Each cell is taken as a ChatTableViewCell and its inner message view is kept.
        auto shown = screen.tableView()->visibleCells();
        std::sort(shown.begin(), shown.end(),
                  [](const auto& a, const auto& b) { return a->frame().origin.y < b->frame().origin.y; });
        std::vector<Ref<host::CommonMessageCellView>> views;
        for (const auto& cell : shown)
            views.emplace_back(objc::cast<host::ChatTableViewCell>(cell)->cellView());
        return views;
    }
    static bool avatarShows(host::CommonMessageCellView& cell) {
        UIView* head = cell.headImageView();
        // An avatar counts as hidden either way, by the hidden flag or by zero alpha.
        return !head->isHidden() && head->alpha() > 0;
    }
    static std::vector<bool> avatarsShown(host::BaseMsgContentViewController& screen) {
        std::vector<bool> shown;
        for (const auto& cell : cells(screen)) shown.push_back(avatarShows(*cell));
        return shown;
    }
    // The time label the module hung on a cell: the label among its subviews that is neither name nor text.
    static UILabel* timeLabel(host::CommonMessageCellView& cell) {
        // Returns the first UILabel subview that is not the name label, or nullptr while the
        // module has not added one.
        for (const auto& sub : cell.subviews())
            if (auto* label = objc::cast<UILabel>(sub.get()); label && label != cell.nameLabel())
                return label;
        return nullptr;
    }
    static std::string timeText(host::CommonMessageCellView& cell) {
        UILabel* label = timeLabel(cell);
        // A hidden label reads as "", the same as no label, so callers treat it as unlabelled.
        return label && !label->isHidden() ? label->text() : std::string();
    }

    // An empty list of cells counts as all labelled.
    static bool allLabelled(host::BaseMsgContentViewController& screen) {
        for (const auto& cell : cells(screen))
            if (timeText(*cell).empty()) return false;
        return true;
    }

    std::unique_ptr<host::Host> app_;
};

using ::testing::ElementsAre;

// The second message comes 60 seconds after the first and the third 301 after the second, just
// past the 300-second window the merge page's reset restores. The first two therefore form a run
// and the third starts another.
TEST_F(ChatDisplay, MergeHidesRepeatedAvatarsWithinARunAndAGapBreaksIt) {
    host::Host& app = start();
    editMerge([](zn::merge::Settings& s) { s.hideLeftAvatar = true; });
    app.addText(host::fromContact(kFriend), "到了吗");
    dispatch::advance(60);
    app.addText(host::fromContact(kFriend), "我在门口");
    dispatch::advance(301);
    app.addText(host::fromContact(kFriend), "算了我先进去");
    auto screen = open(kFriend);
    // Position 0, the default, keeps the avatar on the first message of the run.
    EXPECT_THAT(avatarsShown(*screen), ElementsAre(true, false, true));

    // Position 1 moves the avatar to the last of the run, the second message. The third, alone in
    // its run, keeps its own.
    editMerge([](zn::merge::Settings& s) { s.mergedAvatarPosition = 1; });
    screen->tableView()->reloadData();
    settle(*screen);
    EXPECT_THAT(avatarsShown(*screen), ElementsAre(false, true, true));

    editMerge([](zn::merge::Settings& s) { s.enableMerge = false; });
    screen->tableView()->reloadData();
    settle(*screen);
    EXPECT_THAT(avatarsShown(*screen), ElementsAre(true, true, true)) << "what merging hid comes back";
}

// Each message is its own section here, so row 0 of section n is the nth message.
TEST_F(ChatDisplay, MergedRowsAndHeadersShrinkWithTheSpacingSliders) {
    host::Host& app = start();
    for (const char* text : {"第一句", "第二句", "第三句"}) app.addText(host::fromContact(kFriend), text);
    auto screen = open(kFriend);
    UITableView* table = screen->tableView();
    // Calls the controller's delegate methods directly, so the values are what the hooks return
    // rather than measured frames.
    auto height = [&](long section) {
        return objc::send<double(objc::id, objc::id)>(
            screen.get(), "tableView:heightForRowAtIndexPath:", table, NSIndexPath::make(0, section).get());
    };
    auto header = [&](long section) {
        return objc::send<double(objc::id, long)>(screen.get(), "tableView:heightForHeaderInSection:", table,
                                                  section);
    };
    const double native = height(0);
    // At the slider's top value, 100, the header is the host's own 10 points.
    EXPECT_EQ(header(1), 10) << "at 100 the spacing is the host's own";
    // 0.01 is the slider's lowest value, 1. Rows before the last lose 2.5 points, the last loses
    // 1, and the header between merged sections scales to 10 × 0.01 = 0.1.
    editMerge([](zn::merge::Settings& s) { s.privateSpacing = 0.01; });
    EXPECT_EQ(height(0), native - 2.5);
    EXPECT_EQ(height(2), native - 1) << "the last of the run gives up a point";
    EXPECT_DOUBLE_EQ(header(1), 0.1);
    EXPECT_EQ(header(0), 10) << "the first section keeps its header";
}

// flagPasses counts how often the merge flags were computed; opening the chat does so at least
// once.
TEST_F(ChatDisplay, TheFlagsAreWorkedOutOncePerChangeOfTheListOrTheSettings) {
    host::Host& app = start();
    for (const char* text : {"一", "二", "三", "四"}) app.addText(host::fromContact(kFriend), text);
    auto screen = open(kFriend);
    const auto afterOpening = zn::merge::flagPasses();
    EXPECT_GE(afterOpening, 1u);
    for (int pass = 0; pass < 3; ++pass) {
        screen->tableView()->reloadData();
        settle(*screen);
    }
    EXPECT_EQ(zn::merge::flagPasses(), afterOpening) << "layouts and reloads alone do not recompute";
    // One new message and one settings change each add exactly one pass.
    app.addText(host::fromContact(kFriend), "五");
    settle(*screen);
    EXPECT_EQ(zn::merge::flagPasses(), afterOpening + 1);
    editMerge([](zn::merge::Settings& s) { s.hideRightAvatar = true; });
    screen->tableView()->reloadData();
    settle(*screen);
    EXPECT_EQ(zn::merge::flagPasses(), afterOpening + 2);
}

// The avatar setting hides the member's avatars in the group. Turning merging off must not show
// them again, because merging did not hide them.
TEST_F(ChatDisplay, MergeBringsBackOnlyWhatItHidItself) {
    host::Host& app = start();
    defaults().setBool(true, "com.zephyrnook.avatar.hideOtherGroup");
    editMerge([](zn::merge::Settings& s) { s.hideLeftAvatar = true; });
    app.addText(host::fromMember(kGroup, "wxid_chen02"), "出发了吗");
    app.addText(host::fromMember(kGroup, "wxid_chen02"), "等你们");
    auto screen = open(kGroup);
    EXPECT_THAT(avatarsShown(*screen), ElementsAre(false, false));
    editMerge([](zn::merge::Settings& s) { s.enableMerge = false; });
    screen->tableView()->reloadData();
    settle(*screen);
    EXPECT_THAT(avatarsShown(*screen), ElementsAre(false, false)) << "the avatar settings still hide them";
}

// Merging is off, so only the avatar settings act. In the group the member's avatar hides while
// the user's own stays. In "gh_weather01", which the test treats as an official account,
// hideOtherPrivate does not hide the avatar.
TEST_F(ChatDisplay, AvatarsHideByChatKindButNeverInAnOfficialAccount) {
    host::Host& app = start();
    defaults().setBool(true, "com.zephyrnook.avatar.hideOtherGroup");
    defaults().setBool(true, "com.zephyrnook.avatar.hideOtherPrivate");
    WMMConfig::shared().setSettings([] {
        zn::merge::Settings s;
        s.enableMerge = false;
        return s;
    }());
    app.addText(host::fromMember(kGroup, "wxid_zhao03"), "早");
    app.addText(host::fromUser(kGroup), "早上好");
    auto group = open(kGroup);
    EXPECT_THAT(avatarsShown(*group), ElementsAre(false, true)) << "the user's own avatar stays";
    app.closeChat(group.get());

    app.addText(host::fromContact("gh_weather01"), "今日晴");
    auto official = open("gh_weather01");
    EXPECT_THAT(avatarsShown(*official), ElementsAre(true));
}

TEST_F(ChatDisplay, TimeLabelsSitBesideTheBubbleOrUnderTheAvatar) {
    host::Host& app = start();
    defaults().setBool(true, "com.zephyrnook.messageTime.enabled");
    app.addText(host::fromContact(kFriend), "几点到");
    app.addText(host::fromUser(kFriend), "马上");
    auto screen = open(kFriend);
    // Labels are filled in by background work, so the test waits until every visible cell has
    // text.
    ASSERT_TRUE(eventually(*screen, [&] { return allLabelled(*screen); }));
    auto shown = cells(*screen);
    UILabel* theirs = timeLabel(*shown[0]);
    UILabel* mine = timeLabel(*shown[1]);
    // Five characters is the length of the default "HH:mm".
    EXPECT_EQ(theirs->text().size(), 5u) << theirs->text();
    // Another's label starts right of its content view's right edge; the user's label ends left of
    // its content view's left edge.
    EXPECT_GT(theirs->frame().origin.x,
              shown[0]->contentView()->frame().origin.x + shown[0]->contentView()->frame().size.width);
    EXPECT_LT(mine->frame().origin.x + mine->frame().size.width, shown[1]->contentView()->frame().origin.x);
    // 9 points is the default font size.
    EXPECT_EQ(theirs->font()->pointSize(), 9);

    defaults().setBool(true, "com.zephyrnook.messageTime.showBelowAvatar");
    screen->tableView()->reloadData();
    // The cell is refreshed once the background step is back on the main queue.
    auto underHead = [&] {
        auto first = cells(*screen)[0];
        CGRect head = first->headImageView()->frame();
        return timeLabel(*first)->center().x == head.origin.x + head.size.width / 2;
    };
    // Below the avatar, the label's centre x must equal the avatar's centre x once the refreshed
    // cell is laid out.
    EXPECT_TRUE(eventually(*screen, underHead));
}

// The hooks keep what they read of the settings until the store changes: a change made between two layout
// passes shows in the second.
TEST_F(ChatDisplay, ASettingChangedBetweenTwoLayoutPassesShowsInTheNext) {
    // The five cases run in order on one screen. The avatar is hidden before it is shown again,
    // and labels are turned off last.
    host::Host& app = start();
    defaults().setBool(true, "com.zephyrnook.messageTime.enabled");
    app.addText(host::fromContact(kFriend), "几点到");
    auto screen = open(kFriend);
    ASSERT_TRUE(eventually(*screen, [&] { return allLabelled(*screen); }));
    auto first = [&] { return cells(*screen)[0]; };
    struct Case {
        const char* what;
        void (*change)();
        // The checks capture first and the screen by reference, so they need std::function. The
        // changes capture nothing and fit a plain function pointer.
        std::function<bool()> shows;
    } cases[] = {
        {"the friend's avatar hidden",
         [] { defaults().setBool(true, "com.zephyrnook.avatar.hideOtherPrivate"); },
         [&] { return !avatarShows(*first()); }},
        {"a larger time font", [] { defaults().setDouble(12, "com.zephyrnook.messageTime.fontSize"); },
         [&] { return timeLabel(*first())->font()->pointSize() == 12; }},
        {"a bold time font", [] { defaults().setBool(true, "com.zephyrnook.messageTime.boldFont"); },
         [&] { return timeLabel(*first())->font()->isBold(); }},
        {"the avatar shown again",
         [] { defaults().setBool(false, "com.zephyrnook.avatar.hideOtherPrivate"); },
         [&] { return avatarShows(*first()); }},
        {"time labels off", [] { defaults().setBool(false, "com.zephyrnook.messageTime.enabled"); },
         [&] { return timeLabel(*first())->isHidden(); }},
    };
    for (const Case& c : cases) {
        c.change();
        screen->tableView()->reloadData();
        EXPECT_TRUE(eventually(*screen, c.shows)) << c.what;
    }
}

TEST_F(ChatDisplay, ASplitTextShowsOneLabelOnTheLastBubbleOrTheFirst) {
    host::Host& app = start();
    defaults().setBool(true, "com.zephyrnook.messageTime.enabled");
    // The blank lines split the text into three bubbles, each in its own cell.
    app.addText(host::fromContact(kFriend), "第一段\n\n第二段\n\n第三段");
    auto screen = open(kFriend);
    ASSERT_EQ(cells(*screen).size(), 3u);
    ASSERT_TRUE(eventually(*screen, [&] { return !timeText(*cells(*screen)[2]).empty(); }));
    auto labelled = [&] {
        std::vector<bool> out;
        for (const auto& cell : cells(*screen)) out.push_back(!timeText(*cell).empty());
        return out;
    };
    // By default only the last bubble gets a label; with the label below the avatar, it moves to
    // the first.
    EXPECT_THAT(labelled(), ElementsAre(false, false, true));
    defaults().setBool(true, "com.zephyrnook.messageTime.showBelowAvatar");
    screen->tableView()->reloadData();
    EXPECT_TRUE(eventually(*screen, [&] { return labelled() == std::vector<bool>{true, false, false}; }));
}

// These keys are stored before start() because rounding and rotation are read once at load. The
// 0.5 ratio gives the radius of 10 checked below, and speed 10 gives a 2-second turn.
TEST_F(ChatDisplay, AvatarsAreRoundedAsStoredAtLoadAndTheProfileAvatarSpins) {
    defaults().setBool(true, "com.zephyrnook.avatar.round.enabled");
    defaults().setDouble(0.5, "com.zephyrnook.avatar.cornerRadius");
    defaults().setBool(true, "com.zephyrnook.avatar.rotate.enabled");
    defaults().setDouble(10, "com.zephyrnook.avatar.rotate.speed");
    host::Host& app = start();
    // The later 1.0 is not applied, so the radius stays at the value taken from 0.5.
    defaults().setDouble(1.0, "com.zephyrnook.avatar.cornerRadius");  // not seen before a restart
    app.addText(host::fromContact(kFriend), "在吗");
    auto screen = open(kFriend);
    UIView* head = cells(*screen)[0]->headImageView();
    EXPECT_EQ(head->layer()->cornerRadius(), 10);
    EXPECT_TRUE(head->layer()->masksToBounds());
    EXPECT_TRUE(head->layer()->animationKeys().empty()) << "only the profile avatar spins";

    // The profile page's avatar is the one that spins.
    auto me = objc::cast<host::MeViewController>(app.openMe());
    me->view()->window()->layoutIfNeeded();
    auto spin =
        objc::cast<CABasicAnimation>(me->headImageView()->layer()->animationForKey("rotationAnimation"));
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->keyPath(), "transform.rotation.z");
    EXPECT_EQ(spin->duration(), 2);
    // The repeat count is infinite, and after 60 virtual seconds the animation is still attached.
    EXPECT_TRUE(std::isinf(spin->repeatCount()));
    dispatch::advance(60);
    EXPECT_TRUE(me->headImageView()->layer()->animationForKey("rotationAnimation"))
        << "it runs until removed";
}

// Rounding, time labels under the avatar, and hiding the user's own group avatar are all stored
// before start(). Merging then hides the second of the member's two messages.
TEST_F(ChatDisplay, TheThreeFeaturesMeetOnTheSameCells) {
    defaults().setBool(true, "com.zephyrnook.avatar.round.enabled");
    defaults().setBool(true, "com.zephyrnook.messageTime.enabled");
    defaults().setBool(true, "com.zephyrnook.messageTime.showBelowAvatar");
    defaults().setBool(true, "com.zephyrnook.avatar.hideSelfGroup");
    host::Host& app = start();
    editMerge([](zn::merge::Settings& s) { s.hideLeftAvatar = true; });
    app.addText(host::fromMember(kGroup, "wxid_chen02"), "出发");
    app.addText(host::fromMember(kGroup, "wxid_chen02"), "快点");
    app.addText(host::fromUser(kGroup), "来了");
    auto screen = open(kGroup);
    auto hasText = [](host::CommonMessageCellView& cell) {
        return timeLabel(cell) && !timeLabel(cell)->text().empty();
    };
    // hasText ignores the hidden flag, so this waits only for every cell's label to be filled in.
    ASSERT_TRUE(eventually(*screen, [&] {
        auto all = cells(*screen);
        return hasText(*all[0]) && hasText(*all[1]) && hasText(*all[2]);
    }));
    auto shown = cells(*screen);
    // The first avatar shows, the second is hidden by merging, and the third, the user's own, is
    // hidden by hideSelfGroup.
    EXPECT_THAT(avatarsShown(*screen), ElementsAre(true, false, false))
        << "merge hides the second, the setting the user's";
    EXPECT_EQ(shown[0]->headImageView()->layer()->cornerRadius(), 20);
    EXPECT_TRUE(shown[1]->nameLabel()->isHidden()) << "the merged sender's name goes with the avatar";
    EXPECT_FALSE(shown[0]->nameLabel()->isHidden());
    EXPECT_FALSE(timeText(*shown[0]).empty());
    EXPECT_FALSE(timeText(*shown[2]).empty()) << "the avatar settings hide the avatar, not the time under it";
    EXPECT_TRUE(timeLabel(*shown[1])->isHidden()) << "merging hides the labels beside an avatar it hides";
}

}  // namespace
