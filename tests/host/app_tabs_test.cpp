// The app's tabs and the shapes of its chat cells: the chats tab and the "我" tab, the settings row that
// opens the app's settings screen only where the release has one, and text messages split over bubbles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/chat_table_view_cell.h"
#include "host/fake_head_image_view.h"
#include "host/host.h"
#include "host/me_page.h"
#include "host/text_message_view_model.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/layer.h"
#include "platform/uikit/testing_screen.h"

namespace host {
namespace {

using ::testing::ElementsAre;

class AppTabs : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    Host& start() {
        app_ = std::make_unique<Host>();
        app_->window().layoutIfNeeded();
        return *app_;
    }
    std::unique_ptr<Host> app_;
};

std::vector<std::string> tabTitles(UITabBarController& tabs) {
    std::vector<std::string> titles;
    for (const auto& button : tabs.tabBar()->buttons()) titles.push_back(button->currentTitle());
    return titles;
}

TEST_F(AppTabs, TheChatsTabAndTheMeTabShareABarThatPushedScreensHide) {
    Host& app = start();
    UITabBarController& tabs = app.tabs();
    EXPECT_EQ(app.window().rootViewController().get(), &tabs);
    EXPECT_EQ(tabs.selectedViewController().get(), &app.navigation());
    EXPECT_THAT(tabTitles(tabs), ElementsAre("Chats", kMeTitle));
    EXPECT_FALSE(tabs.tabBar()->isHidden());

    auto chat = app.openChat("wxid_chen02");
    dispatch::advance(1);
    EXPECT_TRUE(tabs.tabBar()->isHidden()) << "a pushed chat takes the bar's room";
    EXPECT_EQ(chat->view()->safeAreaInsets().bottom, app.window().safeAreaInsets().bottom);
    app.closeChat(chat.get());
    dispatch::advance(1);
    EXPECT_FALSE(tabs.tabBar()->isHidden());

    uikit::testing::tapText(kMeTitle);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    auto* me = objc::cast<MeViewController>(
        objc::cast<UINavigationController>(tabs.selectedViewController())->topViewController().get());
    ASSERT_TRUE(me);
    EXPECT_EQ(me->headImageView()->tag(), kProfileHeadImageTag);
    EXPECT_TRUE(me->view()->window()) << "the selected tab shows";
    EXPECT_FALSE(app.navigation().view()->window()) << "the other does not";
}

TEST_F(AppTabs, TheSettingsRowOpensTheSettingsScreen) {
    Host& app = start();
    auto me = app.openMe();
    app.window().layoutIfNeeded();
    auto* navigation = me->navigationController().get();
    uikit::testing::tapText(kSettingsRowTitle);
    dispatch::advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(objc::className(navigation->topViewController().get()), "NewSettingViewController");
}

TEST_F(AppTabs, TheSettingsRowDoesNothingInAReleaseWithoutTheSettingsScreen) {
    Description description = standardDescription();
    description.leftOut.classes = {"NewSettingViewController"};
    app_ = std::make_unique<Host>(std::move(description));
    auto me = app_->openMe();
    app_->window().layoutIfNeeded();
    auto* navigation = me->navigationController().get();
    uikit::testing::tapText(kSettingsRowTitle);
    dispatch::advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "this release has no settings screen";
}

TEST_F(AppTabs, ATextOfSeveralParagraphsShowsAsBubblesOfOneParentWithOneHeadImage) {
    Host& app = start();
    app.addText(fromContact("wxid_chen02"), "第一段\n\n第二段\n\n第三段");
    app.addText(fromContact("wxid_chen02"), "一句");
    auto chat = app.openChat("wxid_chen02");
    auto nodes = chat->nodes();
    ASSERT_EQ(nodes.size(), 4u);
    auto* first = objc::cast<TextMessageSubViewModel>(nodes[0].get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentModel->subViewModels()->count(), 3u);
    std::vector<std::string> texts;
    std::vector<bool> heads;
    for (const auto& node : nodes) {
        texts.push_back(node->shownText());
        heads.push_back(objc::send<bool>(node.get(), "isShowHeadImage"));
    }
    EXPECT_THAT(texts, ElementsAre("第一段", "第二段", "第三段", "一句"));
    EXPECT_THAT(heads, ElementsAre(true, false, false, true));
}

TEST_F(AppTabs, ChatCellsDrawTextInTheRichTextViewAndAnUnknownSenderGetsThePlaceholderHead) {
    Host& app = start();
    app.addText(fromMember("20431@chatroom", "wxid_chen02"), "到了");
    auto chat = app.openChat("20431@chatroom");
    dispatch::advance(1);
    app.window().layoutIfNeeded();
    auto cells = chat->tableView()->visibleCells();
    ASSERT_EQ(cells.size(), 1u);
    auto* view = objc::cast<ChatTableViewCell>(cells[0].get())->cellView();
    EXPECT_EQ(objc::className(view->textLabel()), "RichTextView");
    EXPECT_EQ(objc::className(view->headImageView()), "MMHeadImageView");
    EXPECT_EQ(view->nameLabel()->text(), "陈一鸣");

    auto fake = FakeHeadImageView::make(true);
    objc::send<void(unsigned int)>(fake.get(), "setConerSize:", 6u);
    fake->layoutIfNeeded();
    EXPECT_EQ(fake->imageView()->layer()->cornerRadius(), 6);
    EXPECT_EQ(fake->borderView()->layer()->cornerRadius(), 6);
}

}  // namespace
}  // namespace host
