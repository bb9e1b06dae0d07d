// The appearance pages: the trial features, the input box and the attachment panel with its order list.
#include <gtest/gtest.h>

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
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"
#include "platform/uikit/testing_tables.h"

namespace {

namespace drive = uikit::testing;

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        for (const char* key :
             {"com.zephyrnook.attachmentLayout.columns", "com.zephyrnook.attachmentLayout.spacing",
              "com.zephyrnook.inputText.cornerRadius", "com.zephyrnook.inputText.fontSize",
              "com.zephyrnook.inputText.enabled", "com.zephyrnook.inputText.roundedCorners",
              "com.zephyrnook.attachmentLayout.enabled", "com.zephyrnook.attachmentLayout.private.sort.order",
              "com.zephyrnook.attachmentLayout.private.hidden.buttons", "com.zephyrnook.inputText.content",
              "com.zephyrnook.inputText.color", "com.zephyrnook.inputText.border.color",
              "com.zephyrnook.inputText.border.enabled"})
            defaults().removeObjectForKey(key);
    }
    void show(UIViewController* page) {
        navigation_ = UINavigationController::make(page);
        window_ = drive::showInWindow(navigation_.get());
        dispatch::advance(0);
    }
    static std::vector<std::string> headers(CSCardTableViewController* page) {
        std::vector<std::string> all;
        for (const auto& s : page->sections()->items())
            all.push_back(objc::cast<CSSettingSection>(s.get())->header().value_or(""));
        return all;
    }
    static CSSettingItem* item(CSCardTableViewController* page, std::string_view title) {
        for (const auto& s : page->sections()->items())
            for (const auto& i : objc::cast<CSSettingSection>(s.get())->settingItems())
                if (i->title() == title) return i.get();
        return nullptr;
    }
    // Types `text` into the dialog the row opens and confirms it.
    static void answerDialog(CSCardTableViewController* page, std::string_view row, std::string_view text) {
        item(page, row)->performAction();
        auto alert = drive::topAlert();
        ASSERT_NE(alert, nullptr) << row;
        alert->textFields()[0]->setText("");
        drive::typeInAlert(0, text);
        drive::answerAlert("确定");
        dispatch::advance(0);
    }

    objc::Ref<UINavigationController> navigation_;
    objc::Ref<UIWindow> window_;
};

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
    EXPECT_EQ(item(page.get(), "每行列数")->detail(), "5");
    struct Case {
        const char* row;
        const char* typed;
        double stored;
    } cases[] = {{"每行列数", "7", 5},  {"每行列数", "1", 3},       {"每行列数", "abc", 3},
                 {"按钮间距", "-4", 0}, {"按钮间距", "12.5", 12.5}, {"按钮间距", "99", 20}};
    for (const Case& c : cases) {
        answerDialog(page.get(), c.row, c.typed);
        const bool columns = std::string_view(c.row) == "每行列数";
        double stored =
            columns ? static_cast<double>(defaults().integerForKey("com.zephyrnook.attachmentLayout.columns"))
                    : defaults().floatForKey("com.zephyrnook.attachmentLayout.spacing");
        EXPECT_EQ(stored, c.stored) << c.row << " " << c.typed;
    }
    EXPECT_EQ(item(page.get(), "按钮间距")->detail(), "20.0");
}

TEST_F(Pages, TheOrderListFixesAStaleOrderAndSavesMovesAndHiding) {
    defaults().setObject(NSArray::make({NSNumber::integer(18001), NSNumber::integer(18000)}).get(),
                         "com.zephyrnook.attachmentLayout.private.sort.order");
    defaults().setBool(true, "com.zephyrnook.attachmentLayout.enabled");
    defaults().setBool(true, "com.zephyrnook.attachmentLayout.private.sort.enabled");
    auto page = CSChatAttachmentSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(item(page.get(), "管理私聊按钮")->detail(), "全部显示");
    item(page.get(), "管理私聊按钮")->performAction();
    dispatch::advance(1);
    auto list = objc::cast<CSAttachmentSortListViewController>(navigation_->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "私聊按钮");
    ASSERT_EQ(list->items()->count(), 13u) << "a stored order of another length is the identity order";
    auto order = [] {
        std::vector<long long> ids;
        for (const auto& n :
             defaults().arrayForKey("com.zephyrnook.attachmentLayout.private.sort.order")->items())
            ids.push_back(integerValueOf(n.get()));
        return ids;
    };
    EXPECT_EQ(order()[0], 18000);

    long posts = 0;
    auto observer = NSNotificationCenter::defaultCenter()->addObserver(
        "CSChatAttachmentLayoutSettingsChanged", nullptr, [&](NSNotification*) { ++posts; });
    objc::send<void(objc::id, objc::id, objc::id)>(
        list.get(), "tableView:moveRowAtIndexPath:toIndexPath:", list->tableView(),
        NSIndexPath::make(3, 0).get(), NSIndexPath::make(0, 0).get());
    EXPECT_EQ(order()[0], 18003);
    EXPECT_EQ(order()[1], 18000);
    drive::swipeRow(list->tableView(), NSIndexPath::make(1, 0).get());
    drive::tapSwipeAction(list->tableView(), "隐藏");
    dispatch::advance(0);
    auto hidden = defaults().arrayForKey("com.zephyrnook.attachmentLayout.private.hidden.buttons");
    ASSERT_EQ(hidden->count(), 1u);
    EXPECT_EQ(integerValueOf(hidden->items()[0].get()), 18000);
    EXPECT_EQ(posts, 2);
    NSNotificationCenter::defaultCenter()->removeObserver(observer.get());

    drive::tapBackButton();
    dispatch::advance(1);
    EXPECT_EQ(item(page.get(), "管理私聊按钮")->detail(), "已隐藏 1 项");
}

TEST_F(Pages, TheInputBoxPageGrowsWithItsSwitchesAndClampsItsDialogs) {
    auto page = CS1BasicSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(headers(page.get()), (std::vector<std::string>{"基本设置", "说明"}));
    invokeBlock(item(page.get(), "输入框圆角")->switchValueChanged(), true);
    invokeBlock(item(page.get(), "显示占位文本")->switchValueChanged(), true);
    EXPECT_EQ(headers(page.get()),
              (std::vector<std::string>{"基本设置", "圆角设置", "内容设置", "样式设置", "高级样式", "说明"}));
    EXPECT_EQ(item(page.get(), "圆角大小")->detail(), "18.0");
    EXPECT_EQ(item(page.get(), "占位文本")->detail(), "我爱你呀");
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
    EXPECT_EQ(page->textColor()->rgba().alpha, 0.5) << "50 % grey at half opacity while none is stored";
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

    answerDialog(page.get(), "占位文本", "");
    EXPECT_FALSE(defaults().objectForKey("com.zephyrnook.inputText.content"))
        << "an empty text changes nothing";
    answerDialog(page.get(), "占位文本", "早点睡");
    EXPECT_EQ(item(page.get(), "占位文本")->detail(), "早点睡");
}

}  // namespace
