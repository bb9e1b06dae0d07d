// A chat's information page, reached from the chat screen's right bar button, with its table described
// through the app's table managers; the contact picker in its group scene; the app's bar-button factory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/chat_info_pages.h"
#include "host/contact_select_view.h"
#include "host/host.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the table shows: one "title|right value" per row, a section per list.
std::vector<std::vector<std::string>> rows(UITableView* table) {
    table->layoutIfNeeded();
    std::vector<std::vector<std::string>> all;
    for (long s = 0; s < table->numberOfSections(); ++s) {
        all.emplace_back();
        for (long r = 0; r < table->numberOfRowsInSection(s); ++r) {
            auto cell = objc::send<objc::Ref<UITableViewCell>(objc::id, objc::id)>(
                table->dataSource(), "tableView:cellForRowAtIndexPath:", table,
                NSIndexPath::make(r, s).get());
            // A cell of the default style has no detail label at all.
            auto detail = cell->detailTextLabel();
            all.back().push_back(cell->textLabel()->text() + "|" + (detail ? detail->text() : ""));
        }
    }
    return all;
}

class ChatInfo : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        app_ = std::make_unique<Host>();
    }
    ChatInfoViewController* openInfo(const std::string& chat) {
        app_->openChat(chat);
        dispatch::advance(1);  // the push is animated
        uikit::testing::tapBarButton(kChatInfoTitle);
        dispatch::advance(1);
        return ChatInfoViewController::from(app_->navigation().topViewController().get());
    }
    std::unique_ptr<Host> app_;
};

TEST_F(ChatInfo, TheRightBarButtonOpensTheGroupOrThePrivatePage) {
    ChatInfoViewController* group = openInfo("20431@chatroom");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(std::string(objc::className(group)), "ChatRoomInfoViewController");
    EXPECT_EQ(group->title(), "聊天信息 (3人)");
    auto shown = rows(group->tableViewInfo()->tableView());
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_THAT(shown[0], ElementsAre("群聊成员|3人"));
    EXPECT_THAT(shown[3], ElementsAre("消息免打扰|", "置顶聊天|", "保存到通讯录|"));

    app_->navigation().popToRoot(false);
    ChatInfoViewController* single = openInfo("wxid_zhao03");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(std::string(objc::className(single)), "AddContactToChatRoomViewController");
    shown = rows(single->tableViewInfo()->tableView());
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_THAT(shown[0], ElementsAre("联系人|小雪")) << "the remark the user gave";
    EXPECT_THAT(shown[2], ElementsAre("消息免打扰|", "置顶聊天|", "提醒|"));
}

TEST_F(ChatInfo, AReloadRebuildsTheDescriptionAndKeepsTheSwitches) {
    ChatInfoViewController* page = openInfo("wxid_zhao03");
    UITableView* table = page->tableViewInfo()->tableView();
    table->layoutIfNeeded();
    auto cell = table->cellForRow(NSIndexPath::make(1, 2).get());
    ASSERT_NE(cell, nullptr);
    uikit::testing::tap(cell->accessoryView().get());
    EXPECT_TRUE(page->isSwitchOn("置顶聊天"));

    objc::send<void>(page, "reloadTableData");
    objc::send<void>(page, "reloadTableData");
    auto shown = rows(table);
    EXPECT_EQ(shown.size(), 6u);
    EXPECT_THAT(shown[2], ElementsAre("消息免打扰|", "置顶聊天|", "提醒|")) << "no row twice";
    cell = table->cellForRow(NSIndexPath::make(1, 2).get());
    EXPECT_TRUE(objc::cast<UISwitch>(cell->accessoryView())->isOn());
}

// A screen that builds rows with the factories, as other code does, and hears their taps.
std::vector<std::string> heard;
void rowTapped(objc::Object*, objc::SEL cmd) {
    heard.emplace_back(objc::selName(cmd));
}
void rowTappedWith(objc::Object*, objc::SEL cmd, objc::Object* row) {
    heard.emplace_back(std::string(objc::selName(cmd)) +
                       (objc::cast<WCTableViewCellManager>(row) ? " row" : ""));
}

TEST_F(ChatInfo, RowFactoriesDescribeWhatTheRowShowsAndWhatATapSends) {
    objc::Class screenClass = objc::defineClass("RowFactoryScreen", objc::rootClass());
    objc::addMethod(screenClass, objc::sel("onPlain"), rowTapped);
    objc::addMethod(screenClass, objc::sel("onValue:"), rowTappedWith);
    auto target = screenClass->createInstance();
    auto icon = UIImage::make({20, 20});
    objc::Ref<> plain = objc::send<objc::Ref<>(objc::SEL, objc::id, objc::id, objc::id, objc::id, objc::id,
                                               objc::id, bool, bool)>(
        objc::getClass("WCTableViewCellManager"),
        "normalCellForSel:target:leftImage:title:badge:rightValue:rightImage:withRightRedDot:selected:",
        objc::sel("onPlain"), target.get(), icon.get(), NSString::make("尾巴").get(), nullptr,
        NSString::make("开").get(), nullptr, true, false);
    objc::Ref<> value = objc::send<objc::Ref<>(objc::SEL, objc::id, objc::id, objc::id, long)>(
        objc::getClass("WCTableViewNormalCellManager"),
        "normalCellForSel:target:title:rightValue:accessoryType:", objc::sel("onValue:"), target.get(),
        NSString::make("Zephyrnook").get(), NSString::make("5.2.0").get(), 1L);

    auto manager = WCTableViewManager::make({{0, 0}, {390, 600}});
    auto section = WCTableViewSectionManager::make();
    objc::send<void(objc::id)>(section.get(), "addCell:", plain.get());
    objc::send<void(objc::id)>(section.get(), "addCell:", value.get());
    objc::send<void(objc::id)>(manager.get(), "addSection:", section.get());
    EXPECT_EQ(objc::send<objc::Ref<>(long)>(manager.get(), "getSectionAt:", 0L), objc::Ref<>(section.get()));
    EXPECT_EQ(objc::send<objc::Ref<>(long)>(manager.get(), "getSectionAt:", 1L), nullptr);
    objc::send<void>(manager.get(), "reloadTableView");
    auto window = uikit::testing::showInWindow(UIViewController::make().get());
    window->addSubview(manager->tableView());

    EXPECT_THAT(rows(manager->tableView()), ElementsAre(ElementsAre("尾巴|开", "Zephyrnook|5.2.0")));
    auto cell = manager->tableView()->cellForRow(NSIndexPath::make(0, 0).get());
    EXPECT_EQ(cell->imageView()->image(), icon);
    EXPECT_NE(cell->accessoryView(), nullptr) << "the red dot";
    EXPECT_EQ(manager->tableView()->cellForRow(NSIndexPath::make(1, 0).get())->accessoryType(),
              UITableViewCellAccessoryType::disclosureIndicator);
    uikit::testing::tapRow(manager->tableView(), 0);
    uikit::testing::tapRow(manager->tableView(), 1);
    EXPECT_THAT(heard, ElementsAre("onPlain", "onValue: row"));
}

// The picker's delegate hears each change the user makes.
std::vector<std::string> told;
void onSelectContact(objc::Object*, objc::SEL, objc::Object* contact) {
    told.push_back(stringValue(valueForKey(contact, "m_nsUsrName")).value_or("?"));
}

TEST_F(ChatInfo, TheGroupSceneListsTheGroupsAndKeepsAMultipleChoice) {
    objc::Class delegateClass = objc::defineClass("PickerDelegate", objc::rootClass());
    objc::addMethod(delegateClass, objc::sel("onSelectContact:"), onSelectContact);
    auto delegate = delegateClass->createInstance();
    auto picker = objc::cast<ContactSelectView>(objc::send<objc::Ref<>(CGRect, objc::id)>(
        ContactSelectView::staticClass()->createInstance(),
        "initWithFrame:delegate:", CGRect{{0, 0}, {390, 700}}, delegate.get()));
    setValueForKey(picker.get(), NSNumber::integer(5).get(), "m_uiGroupScene");
    setValueForKey(picker.get(), NSNumber::boolean(true).get(), "m_bMultiSelect");
    objc::send<void(unsigned int)>(picker.get(), "initData:", 5u);
    objc::send<void>(picker.get(), "initView");
    auto window = uikit::testing::showInWindow(UIViewController::make().get());
    window->addSubview(picker.get());

    EXPECT_THAT(rows(picker->tableView()), ElementsAre(ElementsAre("周末爬山群|", "家人|")));
    objc::send<void(objc::id)>(picker.get(), "addSelect:", app_->contact("58812@chatroom").get());
    EXPECT_THAT(told, IsEmpty()) << "chosen in code, not by the user";
    uikit::testing::tapRow(picker->tableView(), 0);
    uikit::testing::tapRow(picker->tableView(), 1);
    EXPECT_THAT(told, ElementsAre("20431@chatroom", "58812@chatroom"));
    auto chosen = objc::cast<NSDictionary>(valueForKey(picker.get(), "m_dicMultiSelect"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->count(), 1u);
    EXPECT_NE(chosen->objectForKey("20431@chatroom"), nullptr);
}

TEST_F(ChatInfo, TheAppsBarButtonsComeInItsStyles) {
    auto button = [](long style) {
        return objc::send<objc::Ref<UIBarButtonItem>(objc::id, objc::id, objc::SEL, long)>(
            objc::getClass("MMUICommonUtil"),
            "getBarButtonWithTitle:target:action:style:", NSString::make("确定").get(), nullptr,
            objc::sel("onDone:"), style);
    };
    EXPECT_EQ(button(0)->style(), UIBarButtonItemStyle::plain);
    EXPECT_EQ(button(4)->style(), UIBarButtonItemStyle::done);
    EXPECT_EQ(button(4)->title(), "确定");
    EXPECT_EQ(button(4)->action(), objc::sel("onDone:"));
}

}  // namespace
}  // namespace host
