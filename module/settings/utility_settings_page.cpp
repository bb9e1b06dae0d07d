#include "module/settings/utility_settings_page.h"

#include "module/core/config/config_keys.h"
#include "module/core/host/host_access.h"
#include "module/device/device_keys.h"
#include "module/redenvelope/envelope_settings.h"
#include "module/settings/dialog_number.h"
#include "module/settings/page_alerts.h"
#include "module/settings/page_links.h"
#include "module/settings/swipe_choices.h"
#include "platform/defaults/user_defaults.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/navigation_controller.h"

namespace {

using Page = CS1UtilitySettingsViewController;
using zn::pages::Choice;
using Items = std::vector<objc::Ref<CSSettingItem>>;

constexpr std::string_view kDefaultTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kPresetFormats[] = {"yyyy-MM-dd HH:mm:ss", "MM-dd HH:mm", "yyyy/MM/dd HH:mm",
                                          "HH:mm:ss"};

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}
bool isOn(std::string_view key) {
    return defaults().boolForKey(key);
}
objc::Ref<UIColor> color(const char* name) {
    return UIColor::named(name);
}

// Runs `act` on the page while it is still there.
std::function<void()> onPage(Page* page, std::function<void(Page&)> act) {
    objc::WeakRef<Page> weak(page);
    return [weak, act = std::move(act)] {
        if (auto shown = weak.lock()) act(*shown);
    };
}

// A switch bound to a boolean key: writes, then does `after` (rebuilding, say).
objc::Ref<CSSettingItem> keySwitch(Page* page, std::string_view title, std::string_view icon,
                                   const char* tint, std::string key,
                                   std::function<void(Page&, bool)> after = {}) {
    objc::WeakRef<Page> weak(page);
    return CSSettingItem::switchItem(title, icon, color(tint).get(), isOn(key), [weak, key, after](bool on) {
        defaults().setBool(on, key);
        if (!after) return;
        if (auto shown = weak.lock()) after(*shown, on);
    });
}
void rebuildAfter(Page& page, bool) {
    page.rebuild();
}

objc::Ref<CSSettingItem> actionRow(std::string_view title, std::string_view icon, const char* tint,
                                   std::string_view detail, std::function<void()> action) {
    auto item = CSSettingItem::actionItem(title, icon, color(tint).get(), std::move(action));
    item->setDetail(detail);
    return item;
}
objc::Ref<CSSettingItem> note(std::string_view title, const char* tint, std::string_view detail) {
    return CSSettingItem::item(title, "info.circle", color(tint).get(), detail);
}

// ---- dialogs

// One number-pad field, "确定" then "取消"; "确定" hands the typed text over.
void numberDialog(Page& page, std::string_view title, std::string_view message, std::string_view placeholder,
                  long current, std::function<void(Page&, const std::string&)> confirmed) {
    auto alert = UIAlertController::make(title, message);
    alert->addTextField();
    objc::Ref<UITextField> field = alert->textFields().front();
    field->setText(current >= 1 ? std::to_string(current) : std::string());
    field->setPlaceholder(placeholder);
    field->setKeyboardType(UIKeyboardType::numberPad);
    auto confirm = onPage(&page, [field, confirmed](Page& shown) { confirmed(shown, field->text()); });
    alert->addAction(
        UIAlertAction::make("确定", UIAlertActionStyle::normal,
                            Block<void(objc::Object*)>::make([confirm](objc::Object*) { confirm(); }).get()));
    alert->addAction(UIAlertAction::make("取消", UIAlertActionStyle::cancel));
    page.present(alert.get());
}

void askDelay(Page& page) {
    numberDialog(page, "延迟抢红包(秒)", "设为0秒则关闭延迟", "延迟时长",
                 static_cast<long>(defaults().integerForKey(zn::envelope_settings::kDelaySeconds)),
                 [](Page& shown, const std::string& typed) {
                     defaults().setInteger(
                         zn::settings::dialogNumber(typed, zn::settings::kDelaySecondsRange),
                         zn::envelope_settings::kDelaySeconds);
                     shown.rebuild();
                 });
}

void askSteps(Page& page) {
    numberDialog(page, "设置步数", "设置为0则使用真实步数", "步数",
                 static_cast<long>(defaults().integerForKey(kZNConfigStepCountValue->utf8())),
                 [](Page& shown, const std::string& typed) {
                     defaults().setInteger(zn::settings::dialogNumber(typed, zn::settings::kStepCountRange),
                                           kZNConfigStepCountValue->utf8());
                     defaults().setObject(NSDate::now(), zn::device_keys::kStepCountLastChangeDate);
                     shown.rebuild();
                 });
}

// ---- precise time in moments, kept by the moments feature's WBEnhancedConfig when it is there

const objc::SEL kPreciseTime = objc::sel("preciseTime");
const objc::SEL kSetPreciseTime = objc::sel("setPreciseTime:");
const objc::SEL kPreciseTimeFormat = objc::sel("preciseTimeFormat");
const objc::SEL kSetPreciseTimeFormat = objc::sel("setPreciseTimeFormat:");

objc::Class momentsConfig() {
    return objc::getClass("WBEnhancedConfig");
}
bool preciseTime() {
    return zn::guardedCall<bool>(momentsConfig(), kPreciseTime).value_or(false);
}
std::string preciseTimeFormat() {
    auto format = zn::guardedCall<objc::Ref<>>(momentsConfig(), kPreciseTimeFormat).value_or(nullptr);
    return stringValue(format).value_or(std::string(kDefaultTimeFormat));
}
void setPreciseTimeFormat(std::string_view format) {
    zn::guardedPerform(
        momentsConfig(), kSetPreciseTimeFormat,
        static_cast<objc::Object*>(NSString::make(format.empty() ? kDefaultTimeFormat : format).get()));
}

void chooseCommonFormat(Page& page) {
    std::vector<Choice> choices;
    for (const char* format : kPresetFormats)
        choices.push_back({format, UIAlertActionStyle::normal, onPage(&page, [format](Page& shown) {
                               setPreciseTimeFormat(format);
                               shown.rebuild();
                           })});
    choices.push_back({"取消", UIAlertActionStyle::cancel});
    zn::pages::present(&page, "选择常用格式", "", std::move(choices), UIAlertControllerStyle::actionSheet);
}

void askTimeFormat(Page& page) {
    auto alert = UIAlertController::make("设置时间格式", "示例: yyyy-MM-dd HH:mm:ss");
    alert->addTextField();
    objc::Ref<UITextField> field = alert->textFields().front();
    field->setText(preciseTimeFormat());
    field->setPlaceholder(kDefaultTimeFormat);
    field->setClearButtonMode(UITextFieldViewMode::whileEditing);
    auto handler = [](std::function<void()> act) {
        return Block<void(objc::Object*)>::make([act](objc::Object*) { act(); });
    };
    alert->addAction(UIAlertAction::make("常用", UIAlertActionStyle::normal,
                                         handler(onPage(&page, chooseCommonFormat)).get()));
    alert->addAction(
        UIAlertAction::make("确定", UIAlertActionStyle::normal, handler(onPage(&page, [field](Page& shown) {
                                                                    setPreciseTimeFormat(field->text());
                                                                    shown.rebuild();
                                                                })).get()));
    alert->addAction(UIAlertAction::make("取消", UIAlertActionStyle::cancel));
    page.present(alert.get());
}

// ---- swipe actions

std::string storedAction(NSString* key) {
    auto stored = defaults().stringForKey(key->utf8());
    const std::string value = stored ? stored->utf8() : std::string();
    return std::string(zn::settings::knownSwipeAction(stored ? &value : nullptr));
}

void chooseSwipeAction(Page& page, bool left, bool own, NSString* key) {
    const std::string stored = storedAction(key);
    std::vector<std::pair<std::string_view, UIAlertActionStyle>> options{
        {zn::settings::kQuote, UIAlertActionStyle::normal}};
    options.emplace_back(own ? zn::settings::kRevoke : zn::settings::kDelete,
                         own ? UIAlertActionStyle::normal : UIAlertActionStyle::destructive);
    std::vector<Choice> choices;
    const std::string keyName = key->utf8();
    for (const auto& [action, style] : options)
        choices.push_back({std::string(zn::settings::swipeActionName(action)), style,
                           onPage(&page, [keyName, value = std::string(action)](Page& shown) {
                               defaults().setObject(NSString::make(value), keyName);
                               shown.rebuild();
                           })});
    choices.push_back({"取消", UIAlertActionStyle::cancel});
    const std::string title = std::string(left ? "左滑" : "右滑") + (own ? "己方消息" : "对方消息") + "操作";
    auto sheet = zn::pages::present(&page, title, "请选择要执行的操作", std::move(choices),
                                    UIAlertControllerStyle::actionSheet);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].first == stored) sheet->actions()[i]->setAccessibilityLabel("已选择");
}

objc::Ref<CSSettingItem> swipeRow(Page* page, std::string_view title, std::string_view icon, const char* tint,
                                  bool left, bool own, NSString* key) {
    return actionRow(
        title, icon, tint, zn::settings::swipeActionName(storedAction(key)),
        onPage(page, [left, own, key](Page& shown) { chooseSwipeAction(shown, left, own, key); }));
}

// ---- the group filter and the map

void openGroupFilter(Page& page) {
    const bool shown = objc::guard([&] {
        objc::Class picker = objc::getClass("WCPLMultiSelectGroupsViewController");
        if (!picker) throw objc::Exception("NSInternalInconsistencyException", "no group picker");
        auto stored = defaults().arrayForKey(zn::envelope_settings::kBlackList);
        auto filter = objc::send<objc::Ref<>(objc::id)>(
            picker->createInstance(), "initWithBlackList:", stored ? stored.get() : NSArray::make().get());
        objc::send<void(objc::id)>(filter.get(), "setDelegate:", &page);
        objc::Ref<UIViewController> container;
        objc::Class hostNavigation = objc::getClass("MMUINavigationController");
        if (hostNavigation &&
            objc::instancesRespondToSelector(hostNavigation, objc::sel("initWithRootViewController:")))
            container = objc::cast<UIViewController>(objc::send<objc::Ref<>(objc::id)>(
                hostNavigation->createInstance(), "initWithRootViewController:", filter.get()));
        else
            container = UINavigationController::make(objc::cast<UIViewController>(filter.get()));
        page.present(container.get());
    });
    if (!shown) zn::pages::showResult(&page, "错误", "打开黑名单设置失败");
}

void openMap(Page& page) {
    objc::Class map = objc::getClass("MapViewController");
    auto navigation = page.navigationController();
    if (!map || !navigation) return;
    auto picker = objc::cast<UIViewController>(objc::send<objc::Ref<>>(map->createInstance(), "init"));
    if (!picker) return;
    objc::send<void(objc::id)>(picker.get(), "setDelegate:", &page);
    navigation->push(picker.get(), true);
}

// ---- the sections

objc::Ref<CSSettingSection> envelopeSection(Page* page) {
    namespace keys = zn::envelope_settings;
    auto groups = defaults().arrayForKey(keys::kBlackList);
    const std::size_t chosen = groups ? groups->count() : 0;
    const long delay = static_cast<long>(defaults().integerForKey(keys::kDelaySeconds));
    return CSSettingSection::make(
        "钱途无限",
        {keySwitch(page, "启用常驻后台", "hourglass.circle.fill", "systemGreenColor",
                   zn::device_keys::kKeepAliveEnabled,
                   [](Page& shown, bool on) {
                       NSNotificationCenter::defaultCenter()->post(
                           "ZN_KeepAliveConfigChanged", nullptr,
                           NSDictionary::make({{NSString::make("enabled"), NSNumber::boolean(on)}}).get());
                       shown.rebuild();
                   }),
         keySwitch(page, "自动抢群聊红包", "gift.fill", "systemRedColor", keys::kAutoReceive, rebuildAfter),
         keySwitch(page, "自动抢私聊红包", "person.crop.circle.fill", "systemBlueColor", keys::kPersonal),
         keySwitch(page, "抢自己发的红包", "person.fill", "systemGreenColor", keys::kReceiveSelf),
         keySwitch(page, "防止同时抢红包", "list.number", "systemPurpleColor", keys::kSerialReceive),
         actionRow("群聊过滤", "person.2.slash.fill", "systemGrayColor",
                   chosen ? "已选 " + std::to_string(chosen) + " 个群" : "未选择",
                   onPage(page, openGroupFilter)),
         actionRow("延迟抢红包", "clock.fill", "systemOrangeColor",
                   delay >= 1 ? std::to_string(delay) + "秒" : "关闭", onPage(page, askDelay))});
}

objc::Ref<CSSettingSection> messageSection(Page* page) {
    Items items{
        keySwitch(page, "消息防撤回", "bubble.left.and.exclamationmark.bubble.right", "systemRedColor",
                  kZNConfigPreventRevokeEnabled->utf8()),
        keySwitch(page, "消息直达", "arrow.right.square", "systemPurpleColor",
                  kZNConfigPushPageEnabled->utf8()),
        keySwitch(page, "消息屏蔽", "eye.slash.fill", "systemOrangeColor",
                  kZNConfigMessageIgnoreEnabled->utf8(), rebuildAfter),
        actionRow("消息合并", "square.stack.3d.up", "systemTealColor", "进入设置",
                  onPage(page, [](Page& shown) { zn::settings::pushPageFor("消息合并", &shown); })),
    };
    if (isOn(kZNConfigMessageIgnoreEnabled->utf8()))
        items.push_back(note("设置方式", "systemGrayColor", "在群聊或私聊右上角进入设置"));
    return CSSettingSection::make("消息管理", std::move(items));
}

objc::Ref<CSSettingSection> gestureSection(Page* page) {
    Items items{keySwitch(page, "启用左滑手势", "arrow.left.circle", "systemGreenColor",
                          kZNConfigLeftSwipeEnabled->utf8(), rebuildAfter)};
    if (isOn(kZNConfigLeftSwipeEnabled->utf8())) {
        items.push_back(swipeRow(page, "己方消息左滑", "person.circle", "systemBlueColor", true, true,
                                 kZNConfigLeftSwipeMyMessageAction));
        items.push_back(swipeRow(page, "对方消息左滑", "person.circle.fill", "systemOrangeColor", true, false,
                                 kZNConfigLeftSwipeTheirMessageAction));
    }
    items.push_back(keySwitch(page, "启用右滑手势", "arrow.right.circle", "systemBlueColor",
                              kZNConfigRightSwipeEnabled->utf8(), rebuildAfter));
    items.push_back(keySwitch(page, "引用消息艾特对方", "at", "systemBlueColor",
                              kZNConfigReplyWithMentionEnabled->utf8()));
    if (isOn(kZNConfigRightSwipeEnabled->utf8())) {
        items.push_back(swipeRow(page, "己方消息右滑", "person.circle", "systemBlueColor", false, true,
                                 kZNConfigRightSwipeMyMessageAction));
        items.push_back(swipeRow(page, "对方消息右滑", "person.circle.fill", "systemOrangeColor", false,
                                 false, kZNConfigRightSwipeTheirMessageAction));
    }
    items.push_back(keySwitch(page, "引用消息点击跳转", "arrow.up.left.circle", "brownColor",
                              kZNConfigTapReferJumpEnabled->utf8()));
    items.push_back(keySwitch(page, "启用全屏三击截图", "camera.fill", "systemPinkColor",
                              kZNConfigTripleTapScreenshotEnabled->utf8()));
    items.push_back(keySwitch(page, "启用全屏返回手势", "arrow.left.arrow.right", "systemBlueColor",
                              kZNConfigFullScreenBackGestureEnabled->utf8(), rebuildAfter));
    return CSSettingSection::make("手势操作", std::move(items));
}

objc::Ref<CSSettingSection> gameSection(Page* page) {
    return CSSettingSection::make(
        "游戏作弊", {keySwitch(page, "猜拳|骰子作弊", "gamecontroller.fill", "systemPurpleColor",
                               zn::device_keys::kGamePluginEnabled),
                     note("功能说明", "systemGrayColor", "发送游戏消息时会弹出选择框")});
}

objc::Ref<CSSettingSection> stepSection(Page* page) {
    Items items{keySwitch(page, "步数修改", "figure.walk", "systemGreenColor",
                          kZNConfigStepCountEnabled->utf8(), rebuildAfter)};
    if (isOn(kZNConfigStepCountEnabled->utf8())) {
        const long steps = static_cast<long>(defaults().integerForKey(kZNConfigStepCountValue->utf8()));
        items.push_back(actionRow("当前步数", "number", "systemBlueColor",
                                  steps >= 1 ? std::to_string(steps) + "步" : "使用真实步数",
                                  onPage(page, askSteps)));
    }
    items.push_back(note("功能说明", "systemGrayColor", "设置后当天生效，次日恢复真实"));
    return CSSettingSection::make("步数修改", std::move(items));
}

std::string sixDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

objc::Ref<CSSettingSection> locationSection(Page* page) {
    namespace keys = zn::device_keys;
    Items items{keySwitch(page, "虚拟定位", "location.fill", "systemOrangeColor", keys::kFakeLocationEnabled,
                          [](Page& shown, bool on) {
                              if (on)
                                  openMap(shown);
                              else
                                  shown.rebuild();
                          })};
    const double latitude = defaults().doubleForKey(keys::kFakeLocationLatitude);
    const double longitude = defaults().doubleForKey(keys::kFakeLocationLongitude);
    if (isOn(keys::kFakeLocationEnabled) && (latitude != 0 || longitude != 0)) {
        items.push_back(actionRow("纬度", "mappin.circle.fill", "systemOrangeColor", sixDecimals(latitude),
                                  onPage(page, openMap)));
        items.push_back(actionRow("经度", "mappin.circle.fill", "systemOrangeColor", sixDecimals(longitude),
                                  onPage(page, openMap)));
    }
    return CSSettingSection::make("虚拟定位", std::move(items));
}

objc::Ref<CSSettingSection> interfaceSection(Page* page) {
    objc::WeakRef<Page> weak(page);
    const bool precise = preciseTime();
    Items items{
        keySwitch(page, "首页列表长按预览", "eye.circle", "systemPurpleColor",
                  kZNConfigLongPressPreviewEnabled->utf8()),
        CSSettingItem::switchItem("朋友圈消息显示详细时间", "clock.badge.exclamationmark",
                                  color("systemIndigoColor").get(), precise,
                                  [weak](bool on) {
                                      zn::guardedPerform(momentsConfig(), kSetPreciseTime, on);
                                      if (auto shown = weak.lock()) shown->rebuild();
                                  }),
    };
    if (precise)
        items.push_back(actionRow("时间格式", "calendar.badge.clock", "systemIndigoColor",
                                  preciseTimeFormat(), onPage(page, askTimeFormat)));
    return CSSettingSection::make("界面优化", std::move(items));
}

// ---- the page

Page* utilityPage(objc::Object* self) {
    return static_cast<Page*>(self);
}

void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    objc::sendSuper<void>(Page::staticClass(), self, cmd);
    utilityPage(self)->configureAppearance("实用功能");
    utilityPage(self)->rebuild();
}

void groupsReturned(objc::Object* self, objc::SEL, objc::Object* list) {
    if (objc::cast<NSArray>(list)) defaults().setObject(list, zn::envelope_settings::kBlackList);
    defaults().synchronize();
    utilityPage(self)->rebuild();
    utilityPage(self)->dismiss(true);
}

void groupsCancelled(objc::Object* self, objc::SEL) {
    utilityPage(self)->dismiss(true);
}

void locationChosen(objc::Object* self, objc::SEL, double latitude, double longitude) {
    defaults().setDouble(latitude, zn::device_keys::kFakeLocationLatitude);
    defaults().setDouble(longitude, zn::device_keys::kFakeLocationLongitude);
    utilityPage(self)->rebuild();
}

}  // namespace

objc::Class CS1UtilitySettingsViewController::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<Page>("CS1UtilitySettingsViewController", CSCardTableViewController::staticClass())
            .method("viewDidLoad", viewDidLoad)
            .method("onMultiSelectGroupReturn:", groupsReturned)
            .method("onMultiSelectGroupCancel", groupsCancelled)
            .method("didSelectLocationWithLatitude:longitude:", locationChosen)
            .get();
    return cls;
}

objc::Ref<CS1UtilitySettingsViewController> CS1UtilitySettingsViewController::make() {
    return objc::cast<CS1UtilitySettingsViewController>(CSCardTableViewController::make(staticClass()));
}

void CS1UtilitySettingsViewController::rebuild() {
    zn::settings::carryOverLegacySwipeSettings();
    setSections({envelopeSection(this), messageSection(this), gestureSection(this), gameSection(this),
                 stepSection(this), locationSection(this), interfaceSection(this)});
    if (isViewLoaded()) tableView()->reloadData();
}

namespace {
[[maybe_unused]] const objc::Class registered = CS1UtilitySettingsViewController::staticClass();
}  // namespace
