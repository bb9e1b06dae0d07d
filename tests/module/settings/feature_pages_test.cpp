// The "实用功能" and "其他功能" pages with the module loaded into the stand-in host: rows that follow their
// switches, the dialogs and sheets, the group and map pickers, the moments tail.
#include <gmock/gmock.h>

#include "platform/services/notification_center.h"
#include "platform/uikit/alert_controller.h"
#include "tests/module/settings/settings_host_fixture.h"

namespace {

using settings_host::defaults;
using settings_host::SettingsHost;
using ::testing::ElementsAre;

// Tests push the module's "实用功能" and "其他功能" pages by class name, change rows, switches and alert
// fields, then check both the detail text the page shows and what was written to the defaults
// store. Alerts and sheets are read with uikit::testing::topAlert and answered by button title, so
// each check runs as tap, inspect, answer, read back. Several tests store values before pushing a
// page to check how older keys are carried over into the current ones. Hooks on the group picker
// and a host built without a navigation class cover the picker's other paths.
constexpr const char* kUtilities = "CS1UtilitySettingsViewController";
constexpr const char* kMisc = "CS1MiscSettingsViewController";
// Holds the red-envelope delay in whole seconds; 0 means off.
constexpr const char* kDelayKey = "com.zephyrnook.redEnvelop.delaySeconds";
// Holds the filtered group chat ids as an array.
constexpr const char* kBlackList = "com.zephyrnook.redEnvelop.blackList";
constexpr const char* kTailKey = "com.zephyrnook.timeLineMessageTail.text";

// Returns action titles in the alert's order, so ElementsAre also checks button order.
std::vector<std::string> buttons(UIAlertController* alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert->actions()) titles.push_back(action->title());
    return titles;
}

// Uses the SettingsHost helpers as they are; nothing is added.
class FeaturePages : public SettingsHost {};

TEST_F(FeaturePages, TheUtilitiesPageShowsItsSectionsInOrder) {
    start();
    auto page = push(kUtilities);
    EXPECT_EQ(page->title(), "实用功能");
    std::vector<std::string> headers;
    for (const auto& section : objc::cast<NSArray>(objc::send<objc::Ref<>>(page.get(), "sections"))->items())
        headers.push_back(stringValue(objc::send<objc::Ref<>>(section.get(), "header")).value_or(""));
    EXPECT_THAT(headers, ElementsAre("钱途无限", "消息管理", "手势操作", "游戏作弊", "步数修改", "虚拟定位",
                                     "界面优化"));
    EXPECT_EQ(detail(page.get(), "群聊过滤"), "未选择");
    EXPECT_EQ(detail(page.get(), "延迟抢红包"), "关闭");
    EXPECT_EQ(detail(page.get(), "消息合并"), "进入设置");
    EXPECT_FALSE(switchState(page.get(), "朋友圈消息显示详细时间")) << "no moments settings in this build";
    // The rendered text shows a switch's state after the title, here "[off]".
    EXPECT_NE(text(page.get()).find("自动抢群聊红包  [off]"), std::string::npos);
}

TEST_F(FeaturePages, RowsShowOnlyWhileTheirSwitchIsOn) {
    start();
    struct Case {
        const char* page;
        const char* toggle;
        std::vector<const char*> rows;
    } cases[] = {
        {kUtilities, "消息屏蔽", {"设置方式"}},
        {kUtilities, "启用左滑手势", {"己方消息左滑", "对方消息左滑"}},
        {kUtilities, "启用右滑手势", {"己方消息右滑", "对方消息右滑"}},
        {kUtilities, "步数修改", {"当前步数"}},
        {kMisc, "朋友圈消息尾巴", {"尾巴内容"}},
        {kMisc, "动态背景", {"动态背景说明"}},
    };
    // Each case pushes a fresh page, checks the rows hidden, shown and hidden again as the switch
    // flips in place, then pops so the next case starts clean.
    for (const Case& c : cases) {
        auto page = push(c.page);
        for (const char* row : c.rows) EXPECT_FALSE(shows(page.get(), row)) << row;
        flip(page.get(), c.toggle, true);
        for (const char* row : c.rows) EXPECT_TRUE(shows(page.get(), row)) << row;
        flip(page.get(), c.toggle, false);
        for (const char* row : c.rows) EXPECT_FALSE(shows(page.get(), row)) << row;
        app_->navigation().pop(false);
    }
}

TEST_F(FeaturePages, TheDelayDialogStoresAWholeNumberWithinItsRange) {
    start();
    auto page = push(kUtilities);
    struct Case {
        const char* typed;
        long stored;
        const char* shown;
    } cases[] = {
        {"12abc", 12, "12秒"}, {"abc", 0, "关闭"},
        {"-5", 0, "关闭"},     {"12345678901234567890", 3600, "3600秒"},
        {"3", 3, "3秒"},
    };
    for (const Case& c : cases) {
        tapRow(page.get(), "延迟抢红包");
        auto alert = uikit::testing::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "延迟抢红包(秒)");
        EXPECT_EQ(alert->message(), "设为0秒则关闭延迟");
        EXPECT_THAT(buttons(alert.get()), ElementsAre("确定", "取消"));
        UITextField* field = alert->textFields()[0].get();
        EXPECT_EQ(field->placeholder(), "延迟时长");
        EXPECT_EQ(field->keyboardType(), UIKeyboardType::numberPad);
        const long before = static_cast<long>(defaults().integerForKey(kDelayKey));
        // The field is filled with the stored value only when it is at least 1, so after a case
        // that stored 0 it starts empty.
        EXPECT_EQ(field->text(), before >= 1 ? std::to_string(before) : "");
        field->setText(c.typed);
        uikit::testing::answerAlert("确定");
        EXPECT_EQ(defaults().integerForKey(kDelayKey), c.stored) << c.typed;
        EXPECT_EQ(detail(page.get(), "延迟抢红包"), c.shown) << c.typed;
    }
    // Cancelling discards the typed 9 and leaves the last stored 3.
    tapRow(page.get(), "延迟抢红包");
    uikit::testing::typeInAlert(0, "9");
    uikit::testing::answerAlert("取消");
    EXPECT_EQ(defaults().integerForKey(kDelayKey), 3);
}

TEST_F(FeaturePages, TheStepDialogStoresTheCountAndWhenItWasSet) {
    start();
    auto page = push(kUtilities);
    flip(page.get(), "步数修改", true);
    EXPECT_EQ(detail(page.get(), "当前步数"), "使用真实步数");
    tapRow(page.get(), "当前步数");
    auto alert = uikit::testing::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "设置步数");
    EXPECT_EQ(alert->message(), "设置为0则使用真实步数");
    EXPECT_EQ(alert->textFields()[0]->placeholder(), "步数");
    alert->textFields()[0]->setText("23456");
    uikit::testing::answerAlert("确定");
    EXPECT_EQ(defaults().integerForKey("com.zephyrnook.stepCount.value"), 23456);
    // Confirming also stores the time of the change, as an NSDate, under a key of its own.
    EXPECT_NE(objc::cast<NSDate>(defaults().objectForKey("com.zephyrnook.stepCount.lastChangeDate")),
              nullptr);
    EXPECT_EQ(detail(page.get(), "当前步数"), "23456步");
}

TEST_F(FeaturePages, KeepAliveIsAnnouncedAsItChanges) {
    start();
    std::vector<bool> heard;
    // Records the "enabled" value from each change notice, so two flips must give exactly two
    // notices in order.
    NSNotificationCenter::defaultCenter()->addObserver(
        "ZN_KeepAliveConfigChanged", nullptr, [&](NSNotification* n) {
            heard.push_back(objc::cast<NSNumber>(n->userInfo()->objectForKey("enabled"))->boolValue());
        });
    auto page = push(kUtilities);
    flip(page.get(), "启用常驻后台", true);
    flip(page.get(), "启用常驻后台", false);
    EXPECT_THAT(heard, ElementsAre(true, false));
    EXPECT_FALSE(defaults().boolForKey("com.zephyrnook.keepAlive.enabled"));
}

TEST_F(FeaturePages, SwipeSheetsOfferTheActionsAndMarkTheStoredOne) {
    start();
    defaults().setBool(true, "com.zephyrnook.leftSwipe.enabled");
    defaults().setBool(true, "com.zephyrnook.rightSwipe.enabled");
    // "forward" is not one of the offered actions, so that row falls back to showing 引用, as an
    // empty key does.
    defaults().setObject(NSString::make("forward"), "com.zephyrnook.rightSwipeTheirMessage.action");
    auto page = push(kUtilities);
    EXPECT_EQ(detail(page.get(), "己方消息左滑"), "引用") << "nothing stored";
    EXPECT_EQ(detail(page.get(), "对方消息右滑"), "引用") << "an unknown action";

    tapRow(page.get(), "己方消息左滑");
    auto sheet = uikit::testing::topAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyle::actionSheet);
    EXPECT_EQ(sheet->title(), "左滑己方消息操作");
    EXPECT_EQ(sheet->message(), "请选择要执行的操作");
    EXPECT_THAT(buttons(sheet.get()), ElementsAre("引用", "撤回", "取消"));
    // The stored action's button carries the accessibility label 已选择; the others have none.
    EXPECT_EQ(sheet->actions()[0]->accessibilityLabel(), "已选择");
    EXPECT_EQ(sheet->actions()[1]->accessibilityLabel(), "");
    uikit::testing::answerAlert("撤回");
    // The button title 撤回 is stored as the action id "revoke".
    EXPECT_EQ(stringValue(defaults().objectForKey("com.zephyrnook.leftSwipeMyMessage.action")), "revoke");
    EXPECT_EQ(detail(page.get(), "己方消息左滑"), "撤回");

    tapRow(page.get(), "对方消息右滑");
    sheet = uikit::testing::topAlert();
    EXPECT_EQ(sheet->title(), "右滑对方消息操作");
    // Messages from others offer 删除 in the destructive style where one's own offer 撤回.
    EXPECT_THAT(buttons(sheet.get()), ElementsAre("引用", "删除", "取消"));
    EXPECT_EQ(sheet->actions()[1]->style(), UIAlertActionStyle::destructive);
    EXPECT_EQ(sheet->actions()[0]->accessibilityLabel(), "已选择");
    uikit::testing::answerAlert("删除");
    EXPECT_EQ(detail(page.get(), "对方消息右滑"), "删除");
}

TEST_F(FeaturePages, OldSwipeSettingsAreCarriedOverOnce) {
    start();
    // Only the old keys are set: the old switch turns on left swipe, and the old action becomes
    // the own-message left action while the other side keeps the default.
    defaults().setBool(true, "com.zephyrnook.swipeQuote.enabled");
    defaults().setObject(NSString::make("revoke"), "com.zephyrnook.swipeMyMessage.action");
    auto page = push(kUtilities);
    EXPECT_TRUE(switchState(page.get(), "启用左滑手势"));
    EXPECT_EQ(detail(page.get(), "己方消息左滑"), "撤回");
    EXPECT_EQ(detail(page.get(), "对方消息左滑"), "引用");
    EXPECT_TRUE(defaults().boolForKey("com.zephyrnook.swipeQuote.enabled")) << "the old keys stay";
    flip(page.get(), "启用左滑手势", false);
    // Once the new switch holds a value, the old key is not read again, so turning it off sticks.
    EXPECT_FALSE(switchState(page.get(), "启用左滑手势")) << "a stored choice is not carried over again";
}

TEST_F(FeaturePages, TheGroupFilterStoresWhatItReturns) {
    start();
    auto page = push(kUtilities);
    tapRow(page.get(), "群聊过滤");
    auto container = objc::cast<UINavigationController>(app_->navigation().presentedViewController());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(objc::className(container.get()), std::string_view("MMUINavigationController"));
    auto filter = container->topViewController();
    EXPECT_EQ(objc::className(filter.get()), std::string_view("WCPLMultiSelectGroupsViewController"));
    // Calls the picker's return callback on the page directly; the page dismisses the picker,
    // stores both ids and shows the count.
    objc::send<void(objc::id)>(
        page.get(), "onMultiSelectGroupReturn:",
        NSArray::make({NSString::make("20431@chatroom"), NSString::make("58812@chatroom")}).get());
    EXPECT_EQ(app_->navigation().presentedViewController(), nullptr);
    EXPECT_EQ(defaults().arrayForKey(kBlackList)->count(), 2u);
    EXPECT_EQ(detail(page.get(), "群聊过滤"), "已选 2 个群");
    tapRow(page.get(), "群聊过滤");
    objc::send<void>(page.get(), "onMultiSelectGroupCancel");
    // Lets queued work run before checking that the picker was dismissed after a cancel; the
    // stored list is unchanged.
    dispatch::advance(1);
    EXPECT_EQ(app_->navigation().presentedViewController(), nullptr);
    EXPECT_EQ(detail(page.get(), "群聊过滤"), "已选 2 个群");
}

// hookMessage keeps the replaced implementation here.
objc::Slot<objc::Ref<>(objc::id)> previousInitWithBlackList;

TEST_F(FeaturePages, APickerThatRaisesShowsAnErrorInstead) {
    start();
    objc::hookMessage(
        "WCPLMultiSelectGroupsViewController", "initWithBlackList:",
        +[](objc::Object*, objc::SEL, objc::id) -> objc::Ref<> {
            // Makes building the picker raise, so the page has to catch it and show the error
            // alert instead of a picker.
            objc::raise("NSGenericException", "no contacts");
        },
        previousInitWithBlackList);
    auto page = push(kUtilities);
    tapRow(page.get(), "群聊过滤");
    auto alert = uikit::testing::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "错误");
    EXPECT_EQ(alert->message(), "打开黑名单设置失败");
    EXPECT_THAT(buttons(alert.get()), ElementsAre("确定"));
}

TEST_F(FeaturePages, WithoutTheHostsNavigationClassThePickerComesInThePlatformsOwn) {
    // Without the host's navigation class the picker is wrapped in a plain UINavigationController.
    start(host::LeftOut{.classes = {"MMUINavigationController"}});
    auto page = push(kUtilities);
    tapRow(page.get(), "群聊过滤");
    auto container = objc::cast<UINavigationController>(app_->navigation().presentedViewController());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(objc::className(container.get()), std::string_view("UINavigationController"));
}

TEST_F(FeaturePages, TheVirtualLocationIsPickedOnTheMap) {
    start();
    auto page = push(kUtilities);
    flip(page.get(), "虚拟定位", true);
    // Turning the switch on pushes the map straight away, and no coordinate rows appear until a
    // location comes back.
    EXPECT_EQ(objc::className(top()), std::string_view("MapViewController")) << "the map opens, no rebuild";
    EXPECT_FALSE(shows(page.get(), "纬度"));
    objc::send<void(double, double)>(page.get(), "didSelectLocationWithLatitude:longitude:", 31.239692,
                                     121.499718);
    // Coordinates are shown with six decimals, as passed to the callback.
    EXPECT_EQ(detail(page.get(), "纬度"), "31.239692");
    EXPECT_EQ(detail(page.get(), "经度"), "121.499718");
    // 0, 0 is taken as no location chosen, so the coordinate rows go away again.
    objc::send<void(double, double)>(page.get(), "didSelectLocationWithLatitude:longitude:", 0.0, 0.0);
    EXPECT_FALSE(shows(page.get(), "纬度")) << "a location of exactly 0, 0 shows no rows";
    objc::send<objc::Ref<NSArray>(objc::id, bool)>(&app_->navigation(),
                                                   "popToViewController:animated:", page.get(), false);
    // Turning the switch off opens nothing, so the page stays on top.
    flip(page.get(), "虚拟定位", false);
    EXPECT_EQ(top(), page.get());
}

TEST_F(FeaturePages, PreciseTimeAndItsFormatGoToTheMomentsSettings) {
    start();
    auto page = push(kUtilities);
    flip(page.get(), "朋友圈消息显示详细时间", true);
    // The switch is stored on WBEnhancedConfig's class-level preciseTime, not in this page's own
    // keys.
    EXPECT_TRUE(objc::send<bool>(objc::getClass("WBEnhancedConfig"), "preciseTime"))
        << "kept by the moments feature";
    EXPECT_EQ(detail(page.get(), "时间格式"), "yyyy-MM-dd HH:mm:ss");
    tapRow(page.get(), "时间格式");
    auto alert = uikit::testing::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "设置时间格式");
    EXPECT_EQ(alert->message(), "示例: yyyy-MM-dd HH:mm:ss");
    EXPECT_THAT(buttons(alert.get()), ElementsAre("常用", "确定", "取消"));
    EXPECT_EQ(alert->textFields()[0]->clearButtonMode(), UITextFieldViewMode::whileEditing);
    // 常用 opens a second sheet with four preset formats plus cancel; picking one stores it and
    // updates the row.
    uikit::testing::answerAlert("常用");
    auto sheet = uikit::testing::topAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "选择常用格式");
    EXPECT_THAT(buttons(sheet.get()),
                ElementsAre("yyyy-MM-dd HH:mm:ss", "MM-dd HH:mm", "yyyy/MM/dd HH:mm", "HH:mm:ss", "取消"));
    uikit::testing::answerAlert("HH:mm:ss");
    EXPECT_EQ(detail(page.get(), "时间格式"), "HH:mm:ss");
    tapRow(page.get(), "时间格式");
    // Confirming an empty format puts the row back to the default format.
    uikit::testing::topAlert()->textFields()[0]->setText("");
    uikit::testing::answerAlert("确定");
    EXPECT_EQ(detail(page.get(), "时间格式"), "yyyy-MM-dd HH:mm:ss") << "an empty format is the default";
}

TEST_F(FeaturePages, AutoLoginIsExplainedWhenTurnedOn) {
    start();
    auto page = push(kMisc);
    EXPECT_EQ(page->title(), "其他功能");
    // Turning auto-login off shows nothing; only turning it on explains it, and the value is
    // stored either way.
    flip(page.get(), "自动登录", false);
    EXPECT_EQ(uikit::testing::topAlert(), nullptr);
    flip(page.get(), "自动登录", true);
    auto alert = uikit::testing::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "将自动确认电脑端的登录");
    EXPECT_THAT(buttons(alert.get()), ElementsAre("好的"));
    EXPECT_TRUE(defaults().boolForKey("com.zephyrnook.autoLogin.enabled"));
}

TEST_F(FeaturePages, TheTailIsEditedWhereTheMomentsFeatureReadsIt) {
    start();
    defaults().setBool(true, "com.zephyrnook.timeLineMessageTail.enabled");
    auto page = push(kMisc);
    // While the tail key is empty the row and the field show the default text.
    EXPECT_EQ(detail(page.get(), "尾巴内容"), "来自 Zephyrnook") << "the default while nothing is stored";
    EXPECT_EQ(defaults().objectForKey(kTailKey), nullptr);
    tapRow(page.get(), "尾巴内容");
    auto alert = uikit::testing::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "设置朋友圈消息尾巴");
    EXPECT_EQ(alert->message(), "请输入要显示在朋友圈消息末尾的文本");
    EXPECT_THAT(buttons(alert.get()), ElementsAre("取消", "确定"));
    EXPECT_EQ(alert->textFields()[0]->text(), "来自 Zephyrnook");
    EXPECT_EQ(alert->textFields()[0]->placeholder(), "请输入尾巴文本");
    // Confirming the unchanged field writes the default text under the key.
    uikit::testing::answerAlert("确定");
    EXPECT_EQ(stringValue(defaults().objectForKey(kTailKey)), "来自 Zephyrnook")
        << "confirming stores the default";

    tapRow(page.get(), "尾巴内容");
    // An empty text is ignored and the stored tail stays as it was.
    uikit::testing::topAlert()->textFields()[0]->setText("");
    uikit::testing::answerAlert("确定");
    EXPECT_EQ(stringValue(defaults().objectForKey(kTailKey)), "来自 Zephyrnook")
        << "an empty text changes nothing";
    tapRow(page.get(), "尾巴内容");
    uikit::testing::topAlert()->textFields()[0]->setText("发自我的小米");
    uikit::testing::answerAlert("确定");
    EXPECT_EQ(stringValue(defaults().objectForKey(kTailKey)), "发自我的小米");
    EXPECT_EQ(detail(page.get(), "尾巴内容"), "发自我的小米");
}

TEST_F(FeaturePages, AnOldTailIsTakenOverOnce) {
    start();
    defaults().setBool(true, "com.zephyrnook.timeLineMessageTail.enabled");
    // The old key WCTimeLineMessageTail is moved under kTailKey and removed when the page is
    // pushed.
    defaults().setObject(NSString::make("旧尾巴"), "WCTimeLineMessageTail");
    auto page = push(kMisc);
    EXPECT_EQ(detail(page.get(), "尾巴内容"), "旧尾巴");
    EXPECT_EQ(stringValue(defaults().objectForKey(kTailKey)), "旧尾巴");
    EXPECT_EQ(defaults().objectForKey("WCTimeLineMessageTail"), nullptr);

    // A text already under the moments key wins over an old one, which is dropped.
    defaults().setObject(NSString::make("更旧的"), "WCTimeLineMessageTail");
    // Flipping the switch checks the old key again: the text already under kTailKey is kept and
    // the old value is removed.
    flip(page.get(), "朋友圈消息尾巴", true);
    EXPECT_EQ(detail(page.get(), "尾巴内容"), "旧尾巴");
    EXPECT_EQ(defaults().objectForKey("WCTimeLineMessageTail"), nullptr);
}

}  // namespace
