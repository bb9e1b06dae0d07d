// The appearance pages: the trial features, the input box and the attachment panel with its order list.
#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

#include "module/appearance/attachment_settings_page.h"
#include "module/appearance/attachment_sort_list.h"
#include "module/appearance/input_box_page.h"
#include "module/appearance/trial_features_page.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/foundation.h"
#include "platform/services/color_archive.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/color_picker.h"
#include "platform/uikit/contextual_action.h"
#include "platform/uikit/label.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"
#include "platform/uikit/testing_tables.h"
#include "tests/support/card_page_driving.h"

namespace {

namespace drive = uikit::testing;
using card_pages::answerDialog;
using card_pages::headers;
using card_pages::item;

// Drives the module's settings pages inside a navigation controller in a window: the trial-switch
// page, the chat attachment page with its per-kind order lists, and the input box page. SetUp
// clears the shared keys and switches to a virtual clock. Each test builds a page and shows it,
// then acts through the card-page helpers (item, answerDialog, headers) and the uikit testing
// driver. It checks the keys written, the sections rebuilt, the notifications posted and the text
// shown. dispatch::advance must follow each show, push, back tap or swipe action before results
// are read.
NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        // With the virtual clock, time moves only through dispatch::advance, so pushes,
        // presentations and queued work finish at known points.
        dispatch::useVirtualClock();
        // Every test starts with these keys absent. Keys not listed here (trial switches, sort
        // switches, scene switches, other kinds' lists) are cleared by the tests that depend on
        // them.
        for (const char* key :
             {"com.zephyrnook.attachmentLayout.columns", "com.zephyrnook.attachmentLayout.spacing",
              "com.zephyrnook.inputText.cornerRadius", "com.zephyrnook.inputText.fontSize",
              "com.zephyrnook.inputText.enabled", "com.zephyrnook.inputText.roundedCorners",
              "com.zephyrnook.attachmentLayout.enabled", "com.zephyrnook.attachmentLayout.private.sort.order",
              "com.zephyrnook.attachmentLayout.private.hidden.buttons", "com.zephyrnook.inputText.content",
              "com.zephyrnook.inputText.color", "com.zephyrnook.inputText.border.color",
              "com.zephyrnook.inputText.border.enabled", "com.zephyrnook.inputText.alpha",
              "com.zephyrnook.inputText.border.width"})
            defaults().removeObjectForKey(key);
    }
    // The page becomes the root of a new navigation controller, and advance(0) runs queued work so
    // its sections exist before they are queried. Calling this again replaces both members.
    void show(UIViewController* page) {
        navigation_ = UINavigationController::make(page);
        window_ = drive::showInWindow(navigation_.get());
        dispatch::advance(0);
    }
    objc::Ref<UINavigationController> navigation_;
    objc::Ref<UIWindow> window_;
};

// Writing through item 14's switch lands on the imageStack key. The next test checks every row in
// the same way.
TEST_F(Pages, TheTrialFeaturesPageListsSixteenSwitchesThatWriteTheirKeys) {
    auto page = CS1ABTestSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(page->title(), "微信内测功能");
    ASSERT_EQ(headers(page.get()), std::vector<std::string>{"微信内测功能"});
    auto items = objc::cast<CSSettingSection>(page->sections()->items()[0].get())->settingItems();
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items[0]->title(), "聊天拖放图片 8.0.50+");
    EXPECT_EQ(items[15]->title(), "压缩包在线预览 8.0.69+");
    invokeBlock(items[14]->switchValueChanged(), true);
    EXPECT_TRUE(defaults().boolForKey("com.zephyrnook.imageStack.enabled"));
}

TEST_F(Pages, TheAttachmentDialogsClampWhatIsTyped) {
    defaults().setBool(true, "com.zephyrnook.attachmentLayout.enabled");
    auto page = CSChatAttachmentSettingsViewController::make();
    show(page.get());
    // Nothing is stored, so the column count shows its default of 5.
    EXPECT_EQ(item(page.get(), "每行列数")->detail(), "5");
    // Columns clamp to 3–5: 7 becomes 5, 1 becomes 3, and non-numeric text ends at 3. Spacing
    // clamps to 0–20: -4 becomes 0, 99 becomes 20, and 12.5 is kept.
    struct Case {
        const char* row;
        const char* typed;
        double stored;
    } cases[] = {{"每行列数", "7", 5},  {"每行列数", "1", 3},       {"每行列数", "abc", 3},
                 {"按钮间距", "-4", 0}, {"按钮间距", "12.5", 12.5}, {"按钮间距", "99", 20}};
    for (const Case& c : cases) {
        answerDialog(page.get(), c.row, c.typed);
        // Columns are read back as an integer and spacing as a float, matching how each dialog
        // stores its value.
        const bool columns = std::string_view(c.row) == "每行列数";
        double stored =
            columns ? static_cast<double>(defaults().integerForKey("com.zephyrnook.attachmentLayout.columns"))
                    : defaults().floatForKey("com.zephyrnook.attachmentLayout.spacing");
        EXPECT_EQ(stored, c.stored) << c.row << " " << c.typed;
    }
    // After 99 was clamped, the row shows the stored 20 with one decimal place.
    EXPECT_EQ(item(page.get(), "按钮间距")->detail(), "20.0");
}

// The stored private order holds 2 ids, but there are 13 private buttons. The list therefore falls
// back to the identity order and stores it, so the first id is 18000.
TEST_F(Pages, TheOrderListFixesAStaleOrderAndSavesMovesAndHiding) {
    defaults().setObject(NSArray::make({NSNumber::integer(18001), NSNumber::integer(18000)}).get(),
                         "com.zephyrnook.attachmentLayout.private.sort.order");
    defaults().setBool(true, "com.zephyrnook.attachmentLayout.enabled");
    defaults().setBool(true, "com.zephyrnook.attachmentLayout.private.sort.enabled");
    auto page = CSChatAttachmentSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(item(page.get(), "管理私聊按钮")->detail(), "全部显示");
    item(page.get(), "管理私聊按钮")->performAction();
    // advance(1) lets the push animation finish before the top view controller is read.
    dispatch::advance(1);
    auto list = objc::cast<CSAttachmentSortListViewController>(navigation_->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "私聊按钮");
    ASSERT_EQ(list->items()->count(), 13u) << "a stored order of another length is the identity order";
    // Rereads the stored order on each call, so every check sees what the latest action wrote.
    auto order = [] {
        std::vector<long long> ids;
        for (const auto& n :
             defaults().arrayForKey("com.zephyrnook.attachmentLayout.private.sort.order")->items())
            ids.push_back(integerValueOf(n.get()));
        return ids;
    };
    EXPECT_EQ(order()[0], 18000);

    // posts counts layout-change notifications while the observer is registered; it is removed
    // before the back tap.
    long posts = 0;
    auto observer = NSNotificationCenter::defaultCenter()->addObserver(
        "CSChatAttachmentLayoutSettingsChanged", nullptr, [&](NSNotification*) { ++posts; });
    // Moving row 3 to the top gives 18003 then 18000, which shows that row 3 in the identity order
    // is id 18003.
    objc::send<void(objc::id, objc::id, objc::id)>(
        list.get(), "tableView:moveRowAtIndexPath:toIndexPath:", list->tableView(),
        NSIndexPath::make(3, 0).get(), NSIndexPath::make(0, 0).get());
    EXPECT_EQ(order()[0], 18003);
    EXPECT_EQ(order()[1], 18000);
    // Row 1 now holds 18000, so hiding it stores exactly [18000]. That is the second post; the
    // move was the first.
    drive::swipeRow(list->tableView(), NSIndexPath::make(1, 0).get());
    drive::tapSwipeAction(list->tableView(), "隐藏");
    dispatch::advance(0);
    auto hidden = defaults().arrayForKey("com.zephyrnook.attachmentLayout.private.hidden.buttons");
    ASSERT_EQ(hidden->count(), 1u);
    EXPECT_EQ(integerValueOf(hidden->items()[0].get()), 18000);
    EXPECT_EQ(posts, 2);
    NSNotificationCenter::defaultCenter()->removeObserver(observer.get());

    // Back on the page, the manage row's detail changes from all-shown to a count of one hidden
    // button.
    drive::tapBackButton();
    dispatch::advance(1);
    EXPECT_EQ(item(page.get(), "管理私聊按钮")->detail(), "已隐藏 1 项");
}

// Turning on the corner and placeholder switches grows the page from two sections to six.
TEST_F(Pages, TheInputBoxPageGrowsWithItsSwitchesAndClampsItsDialogs) {
    auto page = CS1BasicSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(headers(page.get()), (std::vector<std::string>{"基本设置", "说明"}));
    invokeBlock(item(page.get(), "输入框圆角")->switchValueChanged(), true);
    invokeBlock(item(page.get(), "显示占位文本")->switchValueChanged(), true);
    EXPECT_EQ(headers(page.get()),
              (std::vector<std::string>{"基本设置", "圆角设置", "内容设置", "样式设置", "高级样式", "说明"}));
    // Both rows show their defaults while nothing is stored.
    EXPECT_EQ(item(page.get(), "圆角大小")->detail(), "18.0");
    EXPECT_EQ(item(page.get(), "占位文本")->detail(), "我爱你呀");
    // Radius: "abc" stores 1 and 50 is capped at 30. Font size: 2 is raised to 10. Alpha: 0.35 is
    // kept.
    struct Case {
        const char* row;
        const char* typed;
        const char* key;
        float stored;
    } cases[] = {{"圆角大小", "abc", "com.zephyrnook.inputText.cornerRadius", 1},
                 {"圆角大小", "50", "com.zephyrnook.inputText.cornerRadius", 30},
                 {"字体大小", "2", "com.zephyrnook.inputText.fontSize", 10},
                 {"文字透明度", "0.35", "com.zephyrnook.inputText.alpha", 0.35f}};
    for (const Case& c : cases) {
        answerDialog(page.get(), c.row, c.typed);
        EXPECT_FLOAT_EQ(defaults().floatForKey(c.key), c.stored) << c.row << " " << c.typed;
    }
    EXPECT_EQ(item(page.get(), "圆角大小")->detail(), "30.0");
}

TEST_F(Pages, TheInputBoxColoursAndTextAreStoredAsPicked) {
    defaults().setBool(true, "com.zephyrnook.inputText.enabled");
    defaults().setBool(true, "com.zephyrnook.inputText.border.enabled");
    auto page = CS1BasicSettingsViewController::make();
    show(page.get());
    // With no colour stored, the page's text colour field is grey at half opacity.
    EXPECT_EQ(page->textColor()->rgba().alpha, 0.5) << "50 % grey at half opacity while none is stored";
    // The border colour row opens a picker that supports alpha. A pick updates the page's field at
    // once, but the key is written only after finish, and the text colour key stays unset.
    item(page.get(), "边框颜色")->performAction();
    dispatch::advance(1);
    auto picker = objc::cast<UIColorPickerViewController>(drive::topController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "选择文字颜色");
    EXPECT_TRUE(picker->supportsAlpha());
    picker->pick(UIColor::make({0, 1, 0, 1}).get());
    EXPECT_EQ(page->borderColor()->rgba().green, 1) << "the field follows the pick";
    picker->finish();
    dispatch::advance(1);
    auto stored = unarchivedColor(defaults().dataForKey("com.zephyrnook.inputText.border.color").get());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->green, 1);
    EXPECT_FALSE(defaults().dataForKey("com.zephyrnook.inputText.color")) << "the text colour is another key";

    // An empty answer writes no content key. A non-empty answer is stored and shown as the row's
    // detail.
    answerDialog(page.get(), "占位文本", "");
    EXPECT_FALSE(defaults().objectForKey("com.zephyrnook.inputText.content"))
        << "an empty text changes nothing";
    answerDialog(page.get(), "占位文本", "早点睡");
    EXPECT_EQ(item(page.get(), "占位文本")->detail(), "早点睡");
}

// ---- rows, dialogs and sheets the tests above leave out

const std::pair<const char*, const char*> kTrialSwitches[] = {
    {"聊天拖放图片 8.0.50+", "com.zephyrnook.dragDropImages.enabled"},
    {"聊天记录自动备份 8.0.50+", "com.zephyrnook.localBackup.enabled"},
    {"miniApp悬浮窗 8.0.54+", "com.zephyrnook.miniAppFloatingWindow.enabled"},
    {"微信通行密钥 8.0.54+", "com.zephyrnook.overSeaUser.enabled"},
    {"原图自动清理 8.0.54+", "com.zephyrnook.cleanOrigMsg.enabled"},
    {"单聊框模式 8.0.55+", "com.zephyrnook.singleChatBox.enabled"},
    {"聊天发送实况照片 8.0.57+", "com.zephyrnook.livePhoto.enabled"},
    {"语音弧形按钮 8.0.60+", "com.zephyrnook.voiceRecordView.enabled"},
    {"朋友圈图片评论 8.0.60+", "com.zephyrnook.momentsImageComment.enabled"},
    {"输入框语音转述 8.0.61+", "com.zephyrnook.dictation.enabled"},
    {"删除联系人保留聊天记录 8.0.62+", "com.zephyrnook.deleteUserKeepHistory.enabled"},
    {"群不打扰通知优化 8.0.63+", "com.zephyrnook.chatRoomNotificationOptimization.enabled"},
    {"双击微信弹出未读 8.0.64+", "com.zephyrnook.aggregation.enabled"},
    {"通知头像 8.0.67+", "com.zephyrnook.apnsHeadImg.enabled"},
    {"图片堆叠 8.0.69+", "com.zephyrnook.imageStack.enabled"},
    {"压缩包在线预览 8.0.69+", "com.zephyrnook.zipOnlinePreview.enabled"},
};

// All 16 trial keys are cleared and only dictation (entry 9) is turned on, so its row alone starts
// on.
TEST_F(Pages, EachTrialSwitchShowsAndWritesItsOwnKeyAlone) {
    for (const auto& [title, key] : kTrialSwitches) defaults().removeObjectForKey(key);
    defaults().setBool(true, "com.zephyrnook.dictation.enabled");
    auto page = CS1ABTestSettingsViewController::make();
    show(page.get());
    auto items = objc::cast<CSSettingSection>(page->sections()->items()[0].get())->settingItems();
    ASSERT_EQ(items.size(), std::size(kTrialSwitches));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& [title, key] = kTrialSwitches[i];
        SCOPED_TRACE(title);
        EXPECT_EQ(items[i]->title(), title);
        EXPECT_EQ(items[i]->switchValue(), std::string_view(key) == "com.zephyrnook.dictation.enabled");
        // Each row is flipped and then flipped back, so every pass starts from the same state.
        invokeBlock(items[i]->switchValueChanged(), !items[i]->switchValue());
        // Expected = (this row's key) XOR (dictation's key). For example, at i = 9 dictation flips
        // off, true XOR true is false, and every key reads false.
        for (const auto& [otherTitle, otherKey] : kTrialSwitches)
            EXPECT_EQ(defaults().boolForKey(otherKey),
                      (otherKey == key) != (otherKey == kTrialSwitches[9].second))
                << otherKey;
        invokeBlock(items[i]->switchValueChanged(), items[i]->switchValue());
    }
}

// The main switch writes its key, posts one notification, and adds three sections; turning it off
// removes them again.
TEST_F(Pages, TheAttachmentMainSwitchPostsAndBringsTheOtherSectionsWhoseSceneSwitchesOnlyWrite) {
    defaults().removeObjectForKey("com.zephyrnook.attachmentLayout.showInPrivate");
    defaults().setBool(false, "com.zephyrnook.attachmentLayout.showInGroup");
    auto page = CSChatAttachmentSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(headers(page.get()), std::vector<std::string>{"基本设置"});
    long posts = 0;
    auto observer = NSNotificationCenter::defaultCenter()->addObserver(
        "CSChatAttachmentLayoutSettingsChanged", nullptr, [&](NSNotification*) { ++posts; });
    invokeBlock(item(page.get(), "启用聊天附件布局")->switchValueChanged(), true);
    EXPECT_TRUE(defaults().boolForKey("com.zephyrnook.attachmentLayout.enabled"));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(headers(page.get()),
              (std::vector<std::string>{"基本设置", "布局设置", "场景控制", "排序与隐藏"}));
    // showInPrivate was removed and reads as on; showInGroup was stored false and reads as off.
    EXPECT_TRUE(item(page.get(), "在私聊中显示")->switchValue()) << "absent reads as on";
    EXPECT_FALSE(item(page.get(), "在群聊中显示")->switchValue());
    const std::size_t sectionsBefore = page->sections()->count();
    invokeBlock(item(page.get(), "在公众号中显示")->switchValueChanged(), false);
    EXPECT_FALSE(defaults().boolForKey("com.zephyrnook.attachmentLayout.showInOfficial"));
    // Switching the official scene off stores an explicit false rather than removing the key. No
    // post follows and no section is rebuilt.
    EXPECT_TRUE(defaults().objectForKey("com.zephyrnook.attachmentLayout.showInOfficial"));
    EXPECT_EQ(posts, 1) << "the scene switches post nothing";
    EXPECT_EQ(page->sections()->count(), sectionsBefore);
    invokeBlock(item(page.get(), "启用聊天附件布局")->switchValueChanged(), false);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(headers(page.get()), std::vector<std::string>{"基本设置"});
    NSNotificationCenter::defaultCenter()->removeObserver(observer.get());
}

// For each of the three kinds, the manage row appears only after its sort switch is on. Opening
// the list stores the identity order with 6, 13 or 16 rows, and hiding row 0 hides id 18000.
TEST_F(Pages, EachKindsSortSwitchBringsItsManageRowAndItsListKeepsToItsKeys) {
    struct Kind {
        const char* sortSwitch;
        const char* manage;
        const char* listTitle;
        const char* prefix;  // of the kind's keys
        std::size_t rows;
        const char* firstTitle;
    } kinds[] = {
        {"公众号按钮自定义排序", "管理公众号按钮", "公众号按钮", "official", 6, "照片"},
        {"私聊按钮自定义排序", "管理私聊按钮", "私聊按钮", "private", 13, "照片"},
        {"群聊按钮自定义排序", "管理群聊按钮", "群聊按钮", "group", 16, "照片"},
    };
    // Builds a kind's key from the attachment-layout stem, then the kind's prefix, a dot and the
    // setting, e.g. prefix "group" with "hidden.buttons".
    auto key = [](const Kind& k, const char* setting) {
        return std::string("com.zephyrnook.attachmentLayout.") + k.prefix + "." + setting;
    };
    for (const Kind& k : kinds)
        for (const char* setting : {"sort.enabled", "sort.order", "hidden.buttons"})
            defaults().removeObjectForKey(key(k, setting));
    defaults().setBool(true, "com.zephyrnook.attachmentLayout.enabled");
    auto page = CSChatAttachmentSettingsViewController::make();
    show(page.get());
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.listTitle);
        EXPECT_EQ(item(page.get(), k.manage), nullptr) << "no manage row while sorting is off";
        invokeBlock(item(page.get(), k.sortSwitch)->switchValueChanged(), true);
        EXPECT_TRUE(defaults().boolForKey(key(k, "sort.enabled")));
        ASSERT_NE(item(page.get(), k.manage), nullptr);
        EXPECT_EQ(item(page.get(), k.manage)->detail(), "全部显示");
        item(page.get(), k.manage)->performAction();
        dispatch::advance(1);
        auto list = objc::cast<CSAttachmentSortListViewController>(navigation_->topViewController());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->title(), k.listTitle);
        ASSERT_EQ(list->items()->count(), k.rows);
        EXPECT_EQ(defaults().arrayForKey(key(k, "sort.order"))->count(), k.rows)
            << "the identity order, stored";
        drive::swipeRow(list->tableView(), NSIndexPath::make(0, 0).get());
        drive::tapSwipeAction(list->tableView(), "隐藏");
        dispatch::advance(0);
        drive::tapBackButton();
        dispatch::advance(1);
        EXPECT_EQ(item(page.get(), k.manage)->detail(), "已隐藏 1 项");
    }
    // Read after all three kinds have run, so each hidden list must hold only its own first id.
    for (const Kind& k : kinds) {
        auto hidden = defaults().arrayForKey(key(k, "hidden.buttons"));
        ASSERT_EQ(hidden->count(), 1u) << k.prefix << ": each list hid its own first button only";
        EXPECT_EQ(integerValueOf(hidden->items()[0].get()), 18000);
    }
}

// Builds a list directly from three descriptions. The second has only an id and a title and gets
// no row, so the stored order 18002, 18001, 18000 yields rows 18002 then 18000.
TEST_F(Pages, TheOrderListShowsHiddenRowsInRedOffersToUnhideAndSavesOnLeaving) {
    auto descriptions = NSArray::make({
        NSArray::make({NSNumber::integer(18000), NSString::make("照片"), NSString::make("photo"),
                       UIColor::named("systemBlueColor")}),
        NSArray::make({NSNumber::integer(18001), NSString::make("拍摄")}),  // too short: no row
        NSArray::make({NSNumber::integer(18002), NSString::make("位置"), NSString::make("location"),
                       UIColor::named("systemYellowColor")}),
    });
    defaults().setObject(
        NSArray::make({NSNumber::integer(18002), NSNumber::integer(18001), NSNumber::integer(18000)}).get(),
        "test.order");
    defaults().setObject(NSArray::make({NSNumber::integer(18002)}).get(), "test.hidden");
    auto list = CSAttachmentSortListViewController::make("列表", "test.order", "test.hidden",
                                                         descriptions.get(), "test.changed");
    show(list.get());
    ASSERT_EQ(list->items()->count(), 2u) << "the stored order kept, the short description left out";
    UITableView* table = list->tableView();
    // Row 0 is the hidden 18002, shown with a red hidden label. The shown row has an empty detail
    // and an icon background at 0.12 alpha.
    auto hiddenCell = table->cellForRow(NSIndexPath::make(0, 0).get());
    EXPECT_EQ(hiddenCell->textLabel()->text(), "位置");
    EXPECT_EQ(hiddenCell->detailTextLabel()->text(), "已隐藏");
    EXPECT_EQ(hiddenCell->detailTextLabel()->textColor()->rgba(), UIColor::named("systemRedColor")->rgba());
    auto shownCell = table->cellForRow(NSIndexPath::make(1, 0).get());
    EXPECT_EQ(shownCell->detailTextLabel()->text(), "");
    EXPECT_NEAR(shownCell->imageView()->backgroundColor()->rgba().alpha, 0.12, 1e-9);

    // The trailing swipe offers one action: green unhide for a hidden row, red hide for a shown
    // row. A full swipe never runs it.
    struct Offer {
        long row;
        const char* title;
        const char* color;
    } offers[] = {{0, "取消隐藏", "systemGreenColor"}, {1, "隐藏", "systemRedColor"}};
    for (const Offer& o : offers) {
        auto configuration = objc::send<objc::Ref<UISwipeActionsConfiguration>(objc::id, objc::id)>(
            list.get(), "tableView:trailingSwipeActionsConfigurationForRowAtIndexPath:", table,
            NSIndexPath::make(o.row, 0).get());
        ASSERT_EQ(configuration->actions().size(), 1u);
        EXPECT_EQ(configuration->actions()[0]->title(), o.title);
        EXPECT_EQ(configuration->actions()[0]->backgroundColor()->rgba(), UIColor::named(o.color)->rgba());
        EXPECT_FALSE(configuration->performsFirstActionWithFullSwipe());
    }
    // Unhiding row 0 empties the hidden list and clears the row's label.
    drive::swipeRow(table, NSIndexPath::make(0, 0).get());
    drive::tapSwipeAction(table, "取消隐藏");
    dispatch::advance(0);
    EXPECT_EQ(defaults().arrayForKey("test.hidden")->count(), 0u);
    EXPECT_EQ(table->cellForRow(NSIndexPath::make(0, 0).get())->detailTextLabel()->text(), "");

    long posts = 0;
    auto observer = NSNotificationCenter::defaultCenter()->addObserver("test.changed", nullptr,
                                                                       [&](NSNotification*) { ++posts; });
    // With the order key removed first, viewWillDisappear: must itself write the current order,
    // 18002 first, and post the list's own notification once.
    defaults().removeObjectForKey("test.order");
    objc::send<void(bool)>(list.get(), "viewWillDisappear:", false);
    EXPECT_EQ(posts, 1) << "leaving saves";
    ASSERT_NE(defaults().arrayForKey("test.order"), nullptr);
    EXPECT_EQ(integerValueOf(defaults().arrayForKey("test.order")->items()[0].get()), 18002);
    NSNotificationCenter::defaultCenter()->removeObserver(observer.get());
}

// Each number dialog's field starts with the text its row shows. These rows' stored values cover
// out-of-range, in-range, absent and zero cases.
TEST_F(Pages, EveryNumberDialogOpensWithTheValueItsRowShows) {
    struct Dialog {
        const char* row;
        const char* title;
        const char* message;
        const char* placeholder;
        const char* shown;  // the row's detail and the field's text
    } dialogs[] = {
        {"每行列数", "设置每行列数", "请输入3-5之间的整数", "3-5", "5"},
        {"按钮间距", "设置按钮间距", "请输入0-20之间的数值", "0-20", "7.5"},
        {"圆角大小", "设置圆角大小", "请输入圆角大小（建议范围：5.0-25.0）", "请输入数字", "18.0"},
        {"边框宽度", "设置边框宽度", "请输入边框宽度（建议范围：0.5-3.0）", "请输入数字", "2.5"},
        {"字体大小", "设置字体大小", "请输入字体大小（建议范围：12.0-18.0）", "请输入数字", "15.0"},
        {"文字透明度", "设置文字透明度", "请输入透明度（范围：0.0-1.0）", "请输入0.0-1.0之间的数字", "0.0"},
    };
    // A stored 0 column count shows as 5 and a stored -3 radius shows as 18.0. The font size is
    // absent and shows 15.0.
    defaults().setInteger(0, "com.zephyrnook.attachmentLayout.columns");
    defaults().setFloat(7.5f, "com.zephyrnook.attachmentLayout.spacing");
    defaults().setFloat(-3, "com.zephyrnook.inputText.cornerRadius");
    defaults().setFloat(2.5f, "com.zephyrnook.inputText.border.width");
    defaults().setFloat(0, "com.zephyrnook.inputText.alpha");  // a stored 0 stays 0
    for (const char* on :
         {"com.zephyrnook.attachmentLayout.enabled", "com.zephyrnook.inputText.enabled",
          "com.zephyrnook.inputText.roundedCorners", "com.zephyrnook.inputText.border.enabled"})
        defaults().setBool(true, on);
    // The first two dialogs belong to the attachment page and the other four to the input box
    // page. show() replaces the window for the second page.
    const std::pair<objc::Ref<CSCardTableViewController>, std::span<const Dialog>> pages[] = {
        {CSChatAttachmentSettingsViewController::make(), std::span(dialogs).first(2)},
        {CS1BasicSettingsViewController::make(), std::span(dialogs).subspan(2)}};
    for (const auto& [page, rows] : pages) {
        show(page.get());
        for (const Dialog& d : rows) {
            SCOPED_TRACE(d.row);
            EXPECT_EQ(item(page.get(), d.row)->detail(), d.shown);
            item(page.get(), d.row)->performAction();
            auto alert = drive::topAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), d.title);
            EXPECT_EQ(alert->message(), d.message);
            ASSERT_EQ(alert->textFields().size(), 1u);
            EXPECT_EQ(alert->textFields()[0]->text(), d.shown);
            EXPECT_EQ(alert->textFields()[0]->placeholder(), d.placeholder);
            // Each dialog is cancelled, and advance(0) lets it dismiss before the next row's
            // dialog opens.
            drive::answerAlert("取消");
            dispatch::advance(0);
        }
    }
}

TEST_F(Pages, TheBorderWidthDialogClampsAndTheSwatchesShowTheirColours) {
    defaults().setBool(true, "com.zephyrnook.inputText.enabled");
    defaults().setBool(true, "com.zephyrnook.inputText.border.enabled");
    defaults().setFloat(0.4f, "com.zephyrnook.inputText.alpha");
    defaults().setObject(archivedColorData({1, 0, 0, 1}).get(), "com.zephyrnook.inputText.color");
    defaults().setObject(archivedColorData({0, 0, 1, 0.3}).get(), "com.zephyrnook.inputText.border.color");
    auto page = CS1BasicSettingsViewController::make();
    show(page.get());
    // Border width clamps to 0.5–5: 0.1 becomes 0.5, 9 becomes 5, and 1.5 is kept and shown as
    // "1.5".
    for (const auto& [typed, stored] :
         {std::pair{"0.1", 0.5f}, std::pair{"9", 5.0f}, std::pair{"1.5", 1.5f}}) {
        answerDialog(page.get(), "边框宽度", typed);
        EXPECT_FLOAT_EQ(defaults().floatForKey("com.zephyrnook.inputText.border.width"), stored) << typed;
    }
    EXPECT_EQ(item(page.get(), "边框宽度")->detail(), "1.5");

    // The border swatch shows its blue as opaque even though 0.3 alpha is stored. The text swatch
    // shows red at the 0.4 opacity from the alpha key.
    struct Swatch {
        const char* row;
        RGBAColor fill;
    } swatches[] = {{"边框颜色", {0, 0, 1, 1}}, {"文字颜色", {1, 0, 0, 0.4}}};
    for (const Swatch& w : swatches) {
        SCOPED_TRACE(w.row);
        // The row's configuration block fills a fresh value1 cell, whose accessory is then
        // inspected.
        auto cell = UITableViewCell::make("swatch", UITableViewCellStyle::value1);
        invokeBlock(item(page.get(), w.row)->cellConfigurationBlock(),
                    static_cast<objc::Object*>(cell.get()));
        EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryType::disclosureIndicator);
        auto holder = cell->accessoryView();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->bounds().size, (CGSize{30, 30}));
        ASSERT_EQ(holder->subviews().size(), 1u);
        UIView* circle = holder->subviews()[0].get();
        // The 22-point circle sits 4 points inside the 30-point holder (4 + 22 + 4 = 30). Its
        // radius of 11 is half its side, which makes it round.
        EXPECT_EQ(circle->frame(), (CGRect{{4, 4}, {22, 22}}));
        EXPECT_EQ(circle->layer()->cornerRadius(), 11);
        EXPECT_EQ(circle->layer()->borderWidth(), 1);
        EXPECT_EQ(circle->layer()->borderColor()->rgba(), UIColor::named("systemGray4Color")->rgba());
        EXPECT_NEAR(circle->backgroundColor()->rgba().alpha, w.fill.alpha, 1e-6);
        EXPECT_EQ(circle->backgroundColor()->rgba().blue, w.fill.blue);
    }
}

// These three switches only write their keys: the same item object is found again afterwards and
// the headers are unchanged.
TEST_F(Pages, TheInputBoxPagesOtherSwitchesOnlyWriteAndTheExplanationReadsInFiveParagraphs) {
    defaults().setBool(true, "com.zephyrnook.inputText.enabled");
    auto page = CS1BasicSettingsViewController::make();
    show(page.get());
    const auto before = headers(page.get());
    for (const auto& [row, key] : {std::pair{"输入框增强", "com.zephyrnook.inputTextSwipe.enabled"},
                                   std::pair{"输入框长按", "com.zephyrnook.longPressSearchEmoji.enabled"},
                                   std::pair{"使用粗体字", "com.zephyrnook.inputText.bold"}}) {
        defaults().removeObjectForKey(key);
        CSSettingItem* shown = item(page.get(), row);
        invokeBlock(shown->switchValueChanged(), true);
        EXPECT_TRUE(defaults().boolForKey(key)) << row;
        EXPECT_EQ(item(page.get(), row), shown) << row << ": the page is not rebuilt";
    }
    EXPECT_EQ(headers(page.get()), before);

    item(page.get(), "查看功能说明")->performAction();
    auto alert = drive::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "功能说明");
    const std::string message = alert->message();
    std::vector<std::string> paragraphs;
    // Splits the message at each blank line. Using <= lets a trailing empty piece count. When no
    // separator is left, the rest is taken and at is moved past the end; for example, "a\n\nb"
    // gives "a", then "b", then stops.
    for (std::size_t at = 0; at <= message.size();) {
        std::size_t end = message.find("\n\n", at);
        paragraphs.push_back(message.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? message.size() + 1 : end + 2;
    }
    ASSERT_EQ(paragraphs.size(), 5u);
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        EXPECT_TRUE(paragraphs[i].starts_with(std::to_string(i + 1) + ". ")) << paragraphs[i];
    // The fifth paragraph is checked in full, and the alert must offer a single acknowledge
    // action.
    EXPECT_EQ(paragraphs[4], "5. 输入框长按：在输入框输入文字描述，长按弹出快捷表情搜索");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "我知道了");
    drive::answerAlert("我知道了");
}

}  // namespace
