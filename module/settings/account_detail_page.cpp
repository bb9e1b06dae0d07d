#include "module/settings/account_detail_page.h"

#include "module/core/host/user_info.h"
#include "module/settings/provisioning_profile.h"
#include "module/settings/setting_table_view_cell.h"
#include "platform/dispatch/global_queue.h"
#include "platform/dispatch/main_queue.h"
#include "platform/services/bundle.h"
#include "platform/services/machine.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/pasteboard.h"

namespace {

using zn::profile::SigningDetails;

constexpr std::string_view kUnknown = "未知";
constexpr double kCopiedAlertSeconds = 0.8, kShrinkScale = 0.7;

CSAccountDetailViewController* accountPage(objc::Object* self) {
    return static_cast<CSAccountDetailViewController*>(self);
}

std::string orUnknown(std::optional<std::string> value) {
    return value && !value->empty() ? *value : std::string(kUnknown);
}

std::string userValue(const char* selector) {
    return orUnknown(stringValue(objc::send<objc::Ref<>>(zn::userInfoHelperClass(), selector)));
}

std::string infoValue(std::string_view key) {
    return stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey(key)).value_or("");
}

// Every row right-aligns its detail and cuts it in the middle; identifiers also shrink to fit the row.
void styleRow(CSSettingItem* item) {
    const std::string title = item->title();
    const bool identifier = title == "UDID" || title == "WXID" || title == "团队ID" || title == "Bundle ID";
    item->setCellConfigurationBlock([identifier](objc::Object* shown) {
        auto* cell = objc::cast<CSSettingTableViewCell>(shown);
        if (!cell) return;
        cell->setShouldAlignRight(true);
        cell->detailLabel()->setLineBreakMode(NSLineBreakMode::byTruncatingMiddle);
        if (!identifier) return;
        cell->detailLabel()->setAdjustsFontSizeToFitWidth(true);
        cell->detailLabel()->setMinimumScaleFactor(kShrinkScale);
    });
}

objc::Ref<CSSettingItem> row(std::string_view title, std::string_view icon, const char* color,
                             std::string_view detail) {
    auto item = CSSettingItem::item(title, icon, UIColor::named(color).get(), detail);
    styleRow(item.get());
    return item;
}

// Copies the detail and says so for a moment.
void copyWithNotice(objc::WeakRef<CSAccountDetailViewController> weakPage, std::string title,
                    std::string value) {
    auto page = weakPage.lock();
    if (!page || value.empty()) return;
    UIPasteboard::generalPasteboard()->setString(NSString::make(value).get());
    auto alert = UIAlertController::make("已复制" + title, value);
    page->present(alert.get());
    objc::WeakRef<UIAlertController> weakAlert(alert.get());
    dispatch::mainQueue().after(kCopiedAlertSeconds, [weakAlert] {
        if (auto shown = weakAlert.lock()) shown->dismiss();
    });
}

objc::Ref<NSArray> itemsOf(std::vector<objc::Ref<CSSettingItem>> items) {
    return NSArray::make(std::vector<objc::Ref<>>(items.begin(), items.end()));
}

objc::Ref<NSArray> userRows(CSAccountDetailViewController* page) {
    objc::WeakRef<CSAccountDetailViewController> weak(page);
    auto wxid = row("WXID", "number", "systemOrangeColor", userValue("getUserWXID"));
    wxid->setActionBlock([weak, value = wxid->detail()] { copyWithNotice(weak, "WXID", value); });
    return itemsOf({row("微信名", "person", "systemBlueColor", userValue("getUserNickname")),
                    row("微信号", "at", "systemGreenColor", userValue("getUserAliasName")), wxid});
}

objc::Ref<NSArray> appRows() {
    std::string name = infoValue(kCFBundleDisplayNameKey);
    if (name.empty()) name = infoValue(kCFBundleNameKey);
    return itemsOf({
        row("应用名称", "app", "systemIndigoColor", orUnknown(name)),
        row("Bundle ID", "doc.text", "systemTealColor",
            orUnknown(NSBundle::mainBundle()->bundleIdentifier())),
        row("版本号", "tag", "systemPurpleColor",
            infoValue(kCFBundleShortVersionStringKey) + "\t(" + infoValue(kCFBundleVersionKey) + ")"),
        row("设备标识", "iphone.radiowaves.left.and.right", "systemBlueColor",
            orUnknown(services::machineIdentifier())),
    });
}

// The signing rows from what was read; `loading` while the read goes on.
objc::Ref<NSArray> signingRows(CSAccountDetailViewController* page, const SigningDetails& details) {
    std::vector<objc::Ref<CSSettingItem>> rows{
        row("允许设备", "iphone", "cyanColor", details.devices),
        row("证书类型", "lock.shield", "systemTealColor", details.type),
        row("签名团队", "person.2", "systemRedColor", details.team),
        row("团队ID", "person.crop.square", "systemPurpleColor", details.teamIdentifier),
        row("注册时间", "calendar.badge.plus", "systemGreenColor", details.created),
        row("过期时间", "calendar", "systemOrangeColor", details.expires),
    };
    if (details.udid) {
        auto udid = row("UDID", "iphone.circle", "systemRedColor", *details.udid);
        // Only an identifier is copied: never the loading or the failure text.
        const std::string& value = *details.udid;
        if (!value.empty() && value != zn::profile::kNotRead && value != zn::profile::kLoading) {
            objc::WeakRef<CSAccountDetailViewController> weak(page);
            udid->setActionBlock([weak, value] { copyWithNotice(weak, "UDID", value); });
        }
        rows.push_back(udid);
    }
    return itemsOf(std::move(rows));
}

SigningDetails loadingDetails() {
    const std::string loading(zn::profile::kLoading);
    return {loading, loading, loading, loading, loading, loading, loading};
}

}  // namespace

struct AccountPageMethods {
    static void showSections(CSAccountDetailViewController* page) {
        auto section = [](std::string_view header, NSArray* items) {
            std::vector<objc::Ref<CSSettingItem>> list;
            for (const objc::Ref<>& item : items->items())
                if (auto* setting = objc::cast<CSSettingItem>(item.get())) list.emplace_back(setting);
            return CSSettingSection::make(header, std::move(list));
        };
        page->setSections({section("用户信息", page->userItems_.get()),
                           section("应用信息", page->appItems_.get()),
                           section("签名信息", page->certItems_.get())});
        if (page->isViewLoaded()) page->tableView()->reloadData();
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(CSAccountDetailViewController::staticClass(), self, cmd);
        auto* page = accountPage(self);
        page->configureAppearance("账号信息");
        page->userItems_ = userRows(page);
        page->appItems_ = appRows();
        page->certItems_ = signingRows(page, loadingDetails());
        showSections(page);

        objc::WeakRef<CSAccountDetailViewController> weak(page);
        const std::string bundlePath = NSBundle::mainBundle()->bundlePath();
        dispatch::globalQueue().async([weak, bundlePath] {
            objc::Ref<NSDictionary> profile = zn::profile::readEmbeddedProfile(bundlePath);
            dispatch::mainQueue().async([weak, profile] {
                auto shown = weak.lock();  // a page closed before the read ended stays as it was
                if (!shown) return;
                shown->certItems_ = signingRows(shown.get(), zn::profile::signingDetails(profile.get()));
                showSections(shown.get());
            });
        });
    }
};

objc::Class CSAccountDetailViewController::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<CSAccountDetailViewController>("CSAccountDetailViewController",
                                                          CSCardTableViewController::staticClass())
            .method("viewDidLoad", AccountPageMethods::viewDidLoad)
            .get();
    return cls;
}

objc::Ref<CSAccountDetailViewController> CSAccountDetailViewController::make() {
    return objc::cast<CSAccountDetailViewController>(CSCardTableViewController::make(staticClass()));
}

namespace {
[[maybe_unused]] const objc::Class registered = CSAccountDetailViewController::staticClass();
}  // namespace
