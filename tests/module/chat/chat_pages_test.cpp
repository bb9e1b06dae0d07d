// The "消息合并", "信息时间" and "头像设置" pages as a person uses them: each shown on a navigation stack,
// its rows tapped, switches flipped, sliders moved, dialogs and sheets answered, and checked against the
// settings the features read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/chat/avatar_settings_page.h"
#include "module/chat/merge_config.h"
#include "module/chat/merge_settings_page.h"
#include "module/chat/message_time_page.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/services/color_archive.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/color_picker.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/slider.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"
#include "tests/support/card_page_driving.h"

namespace {

namespace drive = uikit::testing;
using ::testing::ElementsAre;
using zn::merge::Settings;
using card_pages::flip;
using card_pages::headers;
using card_pages::item;

// The one process-wide store. SetUp clears the keys these pages write, so each test starts from
// unset values.
NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// Prefixes of the time and avatar keys. Merge keys use their own names and are reset through
// WMMConfig.
constexpr const char* kTimePrefix = "com.zephyrnook.messageTime.";
constexpr const char* kAvatarPrefix = "com.zephyrnook.avatar.";

// Returns the action titles in the order the alert lists them, cancel included.
std::vector<std::string> buttons(UIAlertController* alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert->actions()) titles.push_back(action->title());
    return titles;
}

class ChatPages : public ::testing::Test {
protected:
    // Removing each key and resetting the merge config makes the pages show their defaults,
    // whatever an earlier test in the process wrote.
    void SetUp() override {
        dispatch::useVirtualClock();
        for (const char* key : {"enabled", "showBelowAvatar", "boldFont", "showYear", "showMonth", "showDay",
                                "showHour", "showMinute", "showSecond", "fontSize", "cornerRadius",
                                "textAlpha", "backgroundAlpha", "textColor", "backgroundColor"})
            defaults().removeObjectForKey(std::string(kTimePrefix) + key);
        for (const char* key : {"round.enabled", "rotate.enabled", "hideSelfPrivate", "hideOtherPrivate",
                                "hideSelfGroup", "hideOtherGroup", "cornerRadius", "rotate.speed"})
            defaults().removeObjectForKey(std::string(kAvatarPrefix) + key);
        WMMConfig::shared().resetToDefaults();
    }
    // The page is wrapped in a navigation controller and placed in a window so pushes, alerts and
    // bar buttons work. advance(0) runs queued main-queue work before the first check. Both
    // objects are kept in fields so they live for the whole test.
    void show(UIViewController* page) {
        navigation_ = UINavigationController::make(page);
        window_ = drive::showInWindow(navigation_.get());
        dispatch::advance(0);
    }

    // ---- the merge page, a plain grouped table
    static std::vector<std::string> sectionTexts(UITableViewController* page, const char* selector) {
        // Calls the page's header or footer data-source selector for each section. A section
        // without text reads as "-", as section 2's footer does.
        std::vector<std::string> texts;
        UITableView* table = page->tableView();
        for (long s = 0; s < table->numberOfSections(); ++s)
            texts.push_back(
                stringValue(objc::send<objc::Ref<>(objc::id, long)>(page, selector, table, s)).value_or("-"));
        return texts;
    }
    // The row's cell as it shows once scrolled into view.
    static UITableViewCell* row(UITableViewController* page, long section, long row) {
        // Scrolls first because the table gives a cell only for a row on screen, then lays out so
        // that the cell exists.
        UITableView* table = page->tableView();
        table->scrollToRow(NSIndexPath::make(row, section).get());
        table->window()->layoutIfNeeded();
        return table->cellForRow(NSIndexPath::make(row, section).get()).get();
    }
    // setValue alone sends no action; sending ValueChanged runs the page's handler as a drag
    // would.
    static void moveSlider(UISlider* slider, float to) {
        slider->setValue(to);
        slider->sendActionsForControlEvents(UIControlEventValueChanged);
    }

    // ---- the card pages: each dialog these pages open is titled as its row
    static void answerDialog(CSCardTableViewController* page, std::string_view title, std::string_view text) {
        // These pages title each dialog after the row that opens it, so the one title serves for
        // both.
        card_pages::answerDialog(page, title, text, title);
    }

    objc::Ref<UINavigationController> navigation_;
    objc::Ref<UIWindow> window_;
};

// Checks the page's title, section headers and footers, then each switch row.
TEST_F(ChatPages, TheMergePageListsItsSectionsAndItsSwitchesWriteTheirKeys) {
    auto page = WeChatMessageMergeSettingsController::make();
    show(page.get());
    EXPECT_EQ(page->title(), "消息合并");
    EXPECT_THAT(sectionTexts(page.get(), "tableView:titleForHeaderInSection:"),
                ElementsAre("基础设置", "消息间距", "头像显示", "高级设置"));
    EXPECT_THAT(sectionTexts(page.get(), "tableView:titleForFooterInSection:"),
                ElementsAre("启用后，连续消息将自动合并显示", "滑条范围 1~100：100=原生间距", "-",
                            "自定义合并逻辑可根据时间窗口智能合并消息"));
    struct Case {
        long section, row;
        const char* title;
        const char* key;
        bool Settings::*setting;
    } cases[] = {
        {0, 0, "启用消息合并", "com.zuq.messagemerge.enable", &Settings::enableMerge},
        {2, 0, "隐藏左边头像", "com.zuq.messagemerge.hideLeftAvatar", &Settings::hideLeftAvatar},
        {2, 1, "隐藏右边头像", "com.zuq.messagemerge.hideRightAvatar", &Settings::hideRightAvatar},
        {3, 0, "启用自定义合并逻辑", "com.zuq.messagemerge.enableCustomLogic",
         &Settings::enableCustomMergeLogic},
    };
    // before is read from the config, so each case holds whatever the default is. A tap must
    // invert it both in the store and in the shared settings.
    for (const Case& c : cases) {
        UITableViewCell* cell = row(page.get(), c.section, c.row);
        ASSERT_NE(cell, nullptr) << c.title;
        EXPECT_EQ(cell->textLabel()->text(), c.title);
        const bool before = WMMConfig::shared().settings().*c.setting;
        drive::tap(cell->accessoryView().get());
        EXPECT_EQ(defaults().boolForKey(c.key), !before) << c.title;
        EXPECT_EQ(WMMConfig::shared().settings().*c.setting, !before) << c.title << ": the hooks read this";
    }
}

// Spacing is stored as a fraction and shown as a whole percent clamped to 1..100: 0.001 shows 1
// and 1.7 shows 100.
TEST_F(ChatPages, TheSpacingSlidersShowWholePercentsAndStoreHundredths) {
    Settings stored = WMMConfig::shared().settings();
    stored.groupSpacingSelf = 0.001;  // below the range: shows as 1
    stored.groupSpacingOther = 1.7;   // above it: shows as 100
    WMMConfig::shared().setSettings(stored);
    auto page = WeChatMessageMergeSettingsController::make();
    show(page.get());
    EXPECT_EQ(row(page.get(), 1, 0)->detailTextLabel()->text(), "1");
    EXPECT_EQ(row(page.get(), 1, 1)->detailTextLabel()->text(), "100");
    struct Case {
        long row;
        const char* key;
        double Settings::*setting;
    } cases[] = {
        {0, "com.zuq.messagemerge.groupSpacingSelf", &Settings::groupSpacingSelf},
        {1, "com.zuq.messagemerge.groupSpacingOther", &Settings::groupSpacingOther},
        {2, "com.zuq.messagemerge.privateSpacing", &Settings::privateSpacing},
    };
    for (const Case& c : cases) {
        UITableViewCell* cell = row(page.get(), 1, c.row);
        auto* slider = objc::cast<UISlider>(cell->accessoryView().get());
        ASSERT_NE(slider, nullptr) << c.key;
        // 37.4 snaps to 37 and is stored as 0.37 in both the store and the shared settings; the
        // row's detail then reads 37.
        moveSlider(slider, 37.4f);
        EXPECT_EQ(slider->value(), 37) << "the slider snaps to a whole number";
        EXPECT_DOUBLE_EQ(defaults().doubleForKey(c.key), 0.37) << c.key;
        EXPECT_DOUBLE_EQ(WMMConfig::shared().settings().*c.setting, 0.37) << c.key;
        EXPECT_EQ(row(page.get(), 1, c.row)->detailTextLabel()->text(), "37") << c.key;
    }
}

// A window of 120 seconds is not among the choices, so the row shows it in seconds rather than as
// a choice's title.
TEST_F(ChatPages, TheMergePickersOfferTheirChoicesAndResetRestoresTheDefaults) {
    Settings stored = WMMConfig::shared().settings();
    stored.mergeTimeWindow = 120;  // stored by hand: not one of the choices
    WMMConfig::shared().setSettings(stored);
    auto page = WeChatMessageMergeSettingsController::make();
    show(page.get());
    EXPECT_EQ(row(page.get(), 3, 1)->detailTextLabel()->text(), "120秒");
    struct Case {
        long section, row;
        const char* title;
        const char* message;
        std::vector<std::string> choices;
        const char* chosen;
        const char* key;
        long stored;
    } cases[] = {
        {2,
         2,
         "合并头像位置",
         "选择连续消息中头像显示位置",
         {"显示在首条", "显示在末条", "取消"},
         "显示在末条",
         "com.zuq.messagemerge.mergedAvatarPosition",
         1},
        {3,
         1,
         "合并时间窗口",
         "选择时间窗口",
         {"5分钟", "10分钟", "30分钟", "60分钟", "取消"},
         "30分钟",
         "com.zuq.messagemerge.timeWindow",
         1800},
    };
    // Each picker row opens a sheet with its own title, message and choices, cancel last. Cancel
    // leaves the key as it was; a choice stores its value, so last position is 1 and 30 minutes is
    // 1800 seconds.
    for (const Case& c : cases) {
        ASSERT_NE(row(page.get(), c.section, c.row), nullptr) << c.title;
        drive::tapRow(page->tableView(), c.row, c.section);
        auto sheet = drive::topAlert();
        ASSERT_NE(sheet, nullptr) << c.title;
        EXPECT_EQ(sheet->title(), c.title);
        EXPECT_EQ(sheet->message(), c.message);
        EXPECT_EQ(buttons(sheet.get()), c.choices);
        const long before = defaults().integerForKey(c.key);
        drive::answerAlert("取消");
        EXPECT_EQ(defaults().integerForKey(c.key), before) << "cancel changes nothing";
        drive::tapRow(page->tableView(), c.row, c.section);
        drive::answerAlert(c.chosen);
        // advance(0) lets the row's detail update before it is read.
        dispatch::advance(0);
        EXPECT_EQ(defaults().integerForKey(c.key), c.stored) << c.title;
        EXPECT_EQ(row(page.get(), c.section, c.row)->detailTextLabel()->text(), c.chosen);
    }
    // The shared settings hold the chosen window too, so the hooks see it.
    EXPECT_EQ(WMMConfig::shared().settings().mergeTimeWindow, 1800);

    // Reset restores the defaults in both store and config: a 300-second window, shown as its
    // 5-minute choice, and position 0.
    drive::tapBarButton("重置");
    dispatch::advance(0);
    EXPECT_EQ(defaults().integerForKey("com.zuq.messagemerge.timeWindow"), 300);
    EXPECT_EQ(defaults().integerForKey("com.zuq.messagemerge.mergedAvatarPosition"), 0);
    EXPECT_EQ(WMMConfig::shared().settings(), Settings{});
    EXPECT_EQ(row(page.get(), 3, 1)->detailTextLabel()->text(), "5分钟");
}

// With the master switch off, the page has only its basic section. Turning it on adds four more,
// and turning it off removes them.
TEST_F(ChatPages, TheTimePageGrowsWithItsSwitchAndEachSwitchWritesItsKey) {
    auto page = ZNMessageTimeSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(page->title(), "信息时间");
    EXPECT_THAT(headers(page.get()), ElementsAre("基本设置"));
    flip(page.get(), "显示消息时间", true);
    EXPECT_TRUE(defaults().boolForKey("com.zephyrnook.messageTime.enabled"));
    EXPECT_THAT(headers(page.get()), ElementsAre("基本设置", "显示位置", "时间格式", "样式设置", "预览"));
    struct Case {
        const char* title;
        const char* key;
    } cases[] = {
        {"显示在头像下方", "showBelowAvatar"},
        {"使用粗体字", "boldFont"},
        {"显示年份", "showYear"},
        {"显示月份", "showMonth"},
        {"显示日期", "showDay"},
        {"显示小时", "showHour"},
        {"显示分钟", "showMinute"},
        {"显示秒数", "showSecond"},
    };
    // Each switch writes true under its key, the rebuilt row shows it on, and flipping it back
    // writes false.
    for (const Case& c : cases) {
        const std::string key = std::string(kTimePrefix) + c.key;
        flip(page.get(), c.title, true);
        EXPECT_TRUE(defaults().boolForKey(key)) << c.title;
        EXPECT_TRUE(item(page.get(), c.title)->switchValue()) << c.title << ": the rebuilt row shows it";
        flip(page.get(), c.title, false);
        EXPECT_FALSE(defaults().boolForKey(key)) << c.title;
    }
    flip(page.get(), "显示消息时间", false);
    EXPECT_THAT(headers(page.get()), ElementsAre("基本设置"));
}

// The master switch is set first so the style rows exist. The font size starts at its 9.0 default.
TEST_F(ChatPages, TheTimeDialogsClampWhatIsTypedAndTheColoursAreStoredAsPicked) {
    defaults().setBool(true, "com.zephyrnook.messageTime.enabled");
    auto page = ZNMessageTimeSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(item(page.get(), "字体大小")->detail(), "9.0");
    struct Case {
        const char* row;
        const char* typed;
        const char* key;
        double stored;
        const char* shown;
    } cases[] = {
        {"字体大小", "30", "fontSize", 24, "24.0"},   {"字体大小", "2", "fontSize", 4, "4.0"},
        {"圆角大小", "-3", "cornerRadius", 0, "2.0"}, {"圆角大小", "6.5", "cornerRadius", 6.5, "6.5"},
        {"文字透明度", "abc", "textAlpha", 0, "0.0"}, {"背景透明度", "1.5", "backgroundAlpha", 1, "1.0"},
    };
    // Font size is held within 4 and 24. A corner radius of −3 stores 0 yet the row shows 2.0.
    // Text that is not a number stores 0, and a background alpha of 1.5 stores 1.
    for (const Case& c : cases) {
        answerDialog(page.get(), c.row, c.typed);
        EXPECT_DOUBLE_EQ(defaults().doubleForKey(std::string(kTimePrefix) + c.key), c.stored)
            << c.row << " " << c.typed;
        EXPECT_EQ(item(page.get(), c.row)->detail(), c.shown) << c.row << " " << c.typed;
    }

    // The background colour row opens the colour picker. Picking red and finishing stores the
    // colour, archived, under the background key only.
    item(page.get(), "背景颜色")->performAction();
    dispatch::advance(1);
    auto picker = objc::cast<UIColorPickerViewController>(drive::topController());
    ASSERT_NE(picker, nullptr);
    picker->pick(UIColor::make({1, 0, 0, 1}).get());
    picker->finish();
    dispatch::advance(1);
    // The stored data is unarchived back into a colour so its red part can be checked.
    auto stored = unarchivedColor(defaults().dataForKey("com.zephyrnook.messageTime.backgroundColor").get());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->red, 1);
    EXPECT_FALSE(defaults().dataForKey("com.zephyrnook.messageTime.textColor"))
        << "the text colour is another key";
}

// The ratio and speed rows are absent until their switches are on.
TEST_F(ChatPages, TheAvatarPageShowsItsNumbersWithTheirSwitchesAndClampsThem) {
    auto page = ZNAvatarSettingsViewController::make();
    show(page.get());
    EXPECT_EQ(page->title(), "头像设置");
    EXPECT_THAT(headers(page.get()), ElementsAre("形状设置", "旋转设置", "隐私(私聊)", "隐私(群聊)", "其他"));
    EXPECT_EQ(item(page.get(), "圆角比例"), nullptr);
    EXPECT_EQ(item(page.get(), "旋转速度"), nullptr);
    struct Toggle {
        const char* title;
        const char* key;
    } toggles[] = {
        {"开启头像圆角", "round.enabled"},       {"开启个人页头像旋转", "rotate.enabled"},
        {"私聊隐藏自己头像", "hideSelfPrivate"}, {"私聊隐藏对方头像", "hideOtherPrivate"},
        {"群聊隐藏自己头像", "hideSelfGroup"},   {"群聊隐藏他人头像", "hideOtherGroup"},
    };
    // Each switch writes true under its own key, and turning rounding and rotation on brings in
    // the two number rows.
    for (const Toggle& t : toggles) {
        flip(page.get(), t.title, true);
        EXPECT_TRUE(defaults().boolForKey(std::string(kAvatarPrefix) + t.key)) << t.title;
    }
    struct Case {
        const char* row;
        const char* typed;
        const char* key;
        double stored;
    } cases[] = {
        {"圆角比例", "2", "cornerRadius", 1},   {"圆角比例", "0.6", "cornerRadius", 0.6},
        {"旋转速度", "0", "rotate.speed", 1},   {"旋转速度", "12", "rotate.speed", 10},
        {"旋转速度", "xyz", "rotate.speed", 1},
    };
    // The ratio is held within 0 and 1 and the speed within 1 and 10. Text that is not a number
    // leaves the speed at 1, as 0 does.
    for (const Case& c : cases) {
        answerDialog(page.get(), c.row, c.typed);
        EXPECT_DOUBLE_EQ(defaults().doubleForKey(std::string(kAvatarPrefix) + c.key), c.stored)
            << c.row << " " << c.typed;
    }
    // The last ratio typed, 0.6, shows in the row, and turning rounding off removes the row again.
    EXPECT_EQ(item(page.get(), "圆角比例")->detail(), "0.6");
    flip(page.get(), "开启头像圆角", false);
    EXPECT_EQ(item(page.get(), "圆角比例"), nullptr);

    // The usage row opens an alert with a single button, whose message notes that rounding and
    // rotation need a restart. Answering it closes the alert.
    item(page.get(), "使用说明")->performAction();
    auto alert = drive::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "头像设置说明");
    EXPECT_NE(alert->message().find("圆角和旋转设置需重启微信生效"), std::string::npos);
    EXPECT_THAT(buttons(alert.get()), ElementsAre("已知晓"));
    drive::answerAlert("已知晓");
    EXPECT_EQ(drive::topAlert(), nullptr);
}

}  // namespace
