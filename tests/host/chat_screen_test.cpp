// The chat screen as a person sees it: pushed and popped on the app's navigation stack, its messages laid out
// by a table layout pass, new messages arriving while it shows. Host classes live for the process, so cases
// that leave pieces out run in a process of their own (as CTest runs every case).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/chat_table_view_cell.h"
#include "host/head_image_view.h"
#include "host/host.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/geometry.h"
#include "platform/uikit/image.h"
#include "platform/uikit/rotation.h"

namespace host {
namespace {

using objc::Ref;
using ::testing::ElementsAre;

class ChatScreen : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }

    Host& start(Description description = standardDescription()) {
        app_ = std::make_unique<Host>(std::move(description));
        return *app_;
    }
    // The main queue's next turn: what arrived is taken in and laid out.
    static void nextTurn() { dispatch::advance(0); }

    // The message cells in view, top to bottom.
    static std::vector<Ref<CommonMessageCellView>> shownCells(BaseMsgContentViewController& screen) {
        auto cells = screen.tableView()->visibleCells();
        std::sort(cells.begin(), cells.end(),
                  [](const auto& a, const auto& b) { return a->frame().origin.y < b->frame().origin.y; });
        std::vector<Ref<CommonMessageCellView>> views;
        for (const auto& cell : cells) views.emplace_back(objc::cast<ChatTableViewCell>(cell)->cellView());
        return views;
    }
    static std::vector<std::string> shownTexts(BaseMsgContentViewController& screen) {
        std::vector<std::string> texts;
        for (const auto& view : shownCells(screen)) texts.push_back(view->textLabel()->text());
        return texts;
    }

    std::unique_ptr<Host> app_;
};

std::vector<std::string> hookedContacts;
objc::Slot<void()> previousViewDidLoad;
void watchViewDidLoad(objc::Object* self, objc::SEL cmd) {
    previousViewDidLoad(self, cmd);
    Ref<> contact = objc::send<Ref<>>(self, "GetContact");
    hookedContacts.push_back(stringValue(valueForKey(contact, "m_nsUsrName")).value_or(""));
}

TEST_F(ChatScreen, GoesThroughItsLifeCycleAsItIsPushedCoveredAndPopped) {
    Host& app = start();
    ASSERT_TRUE(objc::hookMessage("BaseMsgContentViewController", "viewDidLoad", watchViewDidLoad,
                                  previousViewDidLoad));
    auto group = app.openChat("20431@chatroom");
    EXPECT_THAT(group->lifeCycle, ElementsAre("viewDidLoad", "viewWillAppear:", "viewDidAppear:"));
    EXPECT_EQ(app.navigation().topViewController().get(), group.get());
    EXPECT_TRUE(group->view()->window());

    auto friendChat = app.openChat("wxid_chen02");
    EXPECT_THAT(group->lifeCycle, ElementsAre("viewDidLoad", "viewWillAppear:", "viewDidAppear:",
                                              "viewWillDisappear:", "viewDidDisappear:"));
    app.closeChat(group);  // takes the screen above it along
    EXPECT_THAT(friendChat->lifeCycle, ElementsAre("viewDidLoad", "viewWillAppear:", "viewDidAppear:",
                                                   "viewWillDisappear:", "viewDidDisappear:"));
    EXPECT_EQ(app.navigation().viewControllers().size(), 1u);
    app.closeChat(group);
    EXPECT_EQ(group->lifeCycle.size(), 5u) << "a closed screen stays closed";

    EXPECT_THAT(hookedContacts, ElementsAre("20431@chatroom", "wxid_chen02"));
    EXPECT_THROW(app.openChat("wxid_nobody"), std::invalid_argument);
}

TEST_F(ChatScreen, LaysOutTheChatsMessagesOnePerSection) {
    Host& app = start();
    app.addText(fromMember("20431@chatroom", "wxid_chen02"), "出发了吗");
    app.addText(fromUser("20431@chatroom"), "on my way, ten minutes");
    app.addText(fromMember("20431@chatroom", "wxid_zhao03"), "ok");
    app.addText(fromContact("wxid_chen02"), "another chat");
    auto screen = app.openChat("20431@chatroom");
    app.window().layoutIfNeeded();

    ASSERT_EQ(screen->tableView()->numberOfSections(), 3);
    EXPECT_THAT(shownTexts(*screen), ElementsAre("出发了吗", "on my way, ten minutes", "ok"));
    Ref<> nodes = valueForKey(screen, "m_arrMessageNodeData");
    ASSERT_TRUE(objc::cast<NSArray>(nodes));
    EXPECT_EQ(valueForKey(objc::cast<NSArray>(nodes)->items()[1], "messageWrap").get(),
              app.messageManager().messages("20431@chatroom")[1].get());

    double width = screen->tableView()->bounds().size.width;
    auto cells = shownCells(*screen);
    struct Expected {
        bool onRight;
        std::string name;
    };
    const Expected expected[] = {{false, "陈一鸣"}, {true, ""}, {false, "赵雪"}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        auto& cell = *cells[i];
        EXPECT_EQ(CGRectGetMidX(cell.headImageView()->frame()) > width / 2, expected[i].onRight);
        EXPECT_EQ(CGRectGetMidX(cell.contentView()->frame()) > width / 2, expected[i].onRight);
        EXPECT_EQ(cell.nameLabel()->isHidden() ? std::string() : cell.nameLabel()->text(), expected[i].name);
        EXPECT_TRUE(CGRectContainsRect(cell.bounds(), cell.contentView()->frame()))
            << "the bubble fits its row";
        EXPECT_EQ(objc::className(cell.headImageView()), "MMHeadImageView");
    }
    auto onScreen = [](const auto& cell) { return cell->convertRectToView(cell->bounds(), nullptr); };
    for (std::size_t i = 1; i < cells.size(); ++i)
        EXPECT_LE(CGRectGetMaxY(onScreen(cells[i - 1])), CGRectGetMinY(onScreen(cells[i])))
            << "rows do not overlap";
}

TEST_F(ChatScreen, ShowsANewMessageOfItsChatOnTheMainQueuesNextTurn) {
    Host& app = start();
    for (int i = 0; i < 20; ++i) app.addText(fromContact("wxid_chen02"), "earlier " + std::to_string(i));
    auto screen = app.openChat("wxid_chen02");
    app.window().layoutIfNeeded();

    auto arrived = app.addText(fromContact("wxid_chen02"), "just now");
    app.addText(fromContact("wxid_zhao03"), "elsewhere");
    EXPECT_EQ(screen->nodes().size(), 20u) << "taken in on the main queue";
    nextTurn();
    ASSERT_EQ(screen->nodes().size(), 21u);
    EXPECT_EQ(screen->nodes().back()->messageWrap.get(), arrived.get());
    EXPECT_EQ(shownTexts(*screen).back(), "just now") << "the newest message is scrolled into view";
    EXPECT_NE(shownTexts(*screen).front(), "earlier 0") << "the oldest ones have scrolled away";
}

std::vector<std::string> laidOut;
objc::Slot<void()> previousCellLayout;
void watchCellLayout(objc::Object* self, objc::SEL cmd) {
    previousCellLayout(self, cmd);
    auto* model = objc::cast<CommonMessageViewModel>(valueForKey(self, "viewModel").get());
    laidOut.push_back(model ? model->shownText() : "?");
}
objc::Slot<bool()> previousShowHead;
bool hideHeads(objc::Object*, objc::SEL) {
    return false;
}
objc::Slot<double(objc::id, objc::id)> previousRowHeight;
double tallRows(objc::Object* self, objc::SEL cmd, objc::Object* table, objc::Object* path) {
    return previousRowHeight(self, cmd, table, path) + 100;
}

TEST_F(ChatScreen, HooksOnTheCellAndTheTableTakeEffectInTheLayoutPass) {
    Host& app = start();
    app.addText(fromContact("wxid_chen02"), "first");
    app.addText(fromContact("wxid_chen02"), "second");
    ASSERT_TRUE(
        objc::hookMessage("CommonMessageCellView", "layoutSubviews", watchCellLayout, previousCellLayout));
    ASSERT_TRUE(objc::hookMessage("CommonMessageViewModel", "isShowHeadImage", hideHeads, previousShowHead));
    ASSERT_TRUE(objc::hookMessage("BaseMsgContentViewController",
                                  "tableView:heightForRowAtIndexPath:", tallRows, previousRowHeight));
    auto screen = app.openChat("wxid_chen02");
    app.window().layoutIfNeeded();

    EXPECT_THAT(laidOut, ::testing::IsSupersetOf({"first", "second"}));
    auto cells = shownCells(*screen);
    ASSERT_EQ(cells.size(), 2u);
    for (const auto& cell : cells) {
        EXPECT_TRUE(cell->headImageView()->isHidden());
        EXPECT_GE(cell->bounds().size.height - CGRectGetMaxY(cell->contentView()->frame()), 100);
    }
}

TEST_F(ChatScreen, RepliesJumpsAndMentionsGoThroughTheScreen) {
    Host& app = start();
    auto first = app.addText(fromMember("20431@chatroom", "wxid_chen02"), "the very first");
    for (int i = 0; i < 20; ++i)
        app.addText(fromMember("20431@chatroom", "wxid_zhao03"), "chatter " + std::to_string(i));
    auto screen = app.openChat("20431@chatroom");
    app.window().layoutIfNeeded();
    ASSERT_NE(shownTexts(*screen).front(), "the very first");

    objc::send<void(objc::id)>(screen.get(), "onReplyMsg:", first.get());
    EXPECT_EQ(screen->inputToolView()->replyingMessage(), first.get());
    EXPECT_TRUE(screen->inputToolView()->textView()->isFirstResponder());
    objc::send<void(objc::id)>(screen->inputToolView(),
                               "onTapMsgReplyView:", nullptr);  // jumps via locateToMsg:
    EXPECT_EQ(shownTexts(*screen).front(), "the very first");

    objc::send<void(objc::id)>(screen.get(), "longPressOnHeadImage:", app.contact("wxid_chen02").get());
    EXPECT_EQ(screen->inputToolView()->textView()->text(), "@陈一鸣 ");
    Ref<> logic = valueForKey(screen, "m_delegate");
    Ref<> picture = objc::send<Ref<>(objc::id)>(logic, "GetMessageFromImage:", UIImage::make({10, 10}).get());
    EXPECT_EQ(stringValue(valueForKey(picture, "m_nsToUsr")), "20431@chatroom");
}

std::vector<std::string> turns;
objc::Slot<void(long, double)> previousWillRotate;
void watchWillRotate(objc::Object* self, objc::SEL cmd, long to, double duration) {
    previousWillRotate(self, cmd, to, duration);
    turns.push_back("will " + std::to_string(to));
}
objc::Slot<void(long)> previousDidRotate;
void watchDidRotate(objc::Object* self, objc::SEL cmd, long from) {
    previousDidRotate(self, cmd, from);
    turns.push_back("did " + std::to_string(from));
}

TEST_F(ChatScreen, TurnedSidewaysItHearsOfItAndLaysItsRowsOutAnew) {
    Host& app = start();
    app.addText(fromUser("wxid_chen02"), "sideways");
    ASSERT_TRUE(objc::hookMessage("BaseMsgContentViewController",
                                  "willRotateToInterfaceOrientation:duration:", watchWillRotate,
                                  previousWillRotate));
    ASSERT_TRUE(objc::hookMessage("BaseMsgContentViewController",
                                  "didRotateFromInterfaceOrientation:", watchDidRotate, previousDidRotate));
    auto screen = app.openChat("wxid_chen02");
    app.window().layoutIfNeeded();

    uikit::rotateInterface(UIInterfaceOrientation::landscapeLeft);
    app.window().layoutIfNeeded();
    EXPECT_THAT(turns, ElementsAre("will 4", "did 1"));
    EXPECT_EQ(screen->view()->bounds().size, (CGSize{844, 390}));
    EXPECT_EQ(screen->tableView()->bounds().size.width, 844);
    auto cells = shownCells(*screen);
    ASSERT_EQ(cells.size(), 1u);
    double headRight = CGRectGetMaxX(
        cells[0]->headImageView()->convertRectToView(cells[0]->headImageView()->bounds(), nullptr));
    EXPECT_GT(headRight, 390) << "the user's head image moved out to the turned right edge";
    EXPECT_LE(headRight, 844);
}

TEST_F(ChatScreen, AHostLackingPiecesStillShowsItsMessages) {
    Description description = standardDescription();
    description.leftOut.classes = {"MMHeadImageView"};
    description.leftOut.selectors = {{"CommonMessageViewModel", "isShowHeadImage"},
                                     {"MMInputToolView", "onWillAppear"},
                                     {"CommonMessageCellView", "updateNodeStatus"}};
    Host& app = start(description);
    app.addText(fromContact("wxid_chen02"), "hello");
    auto screen = app.openChat("wxid_chen02");
    app.window().layoutIfNeeded();
    auto cells = shownCells(*screen);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(objc::className(cells[0]->headImageView()), "UIImageView");
    EXPECT_FALSE(cells[0]->headImageView()->isHidden());
    EXPECT_EQ(cells[0]->textLabel()->text(), "") << "without updateNodeStatus nothing fills the cell";
}

}  // namespace
}  // namespace host
