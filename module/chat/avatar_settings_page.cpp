#include "module/chat/avatar_settings_page.h"

#include "module/core/config/config_keys.h"
#include "module/settings/number_input.h"
#include "module/settings/page_alerts.h"
#include "platform/defaults/user_defaults.h"

namespace {

using Page = ZNAvatarSettingsViewController;
using zn::pages::NumberQuestion;

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

double storedOr(const NSString* key, double absent) {
    return defaults().objectForKey(key->utf8()) ? defaults().doubleForKey(key->utf8()) : absent;
}

objc::Ref<CSSettingItem> toggle(Page* page, const char* title, const char* iconName, const NSString* key) {
    objc::WeakRef<Page> weak(page);
    const std::string k = key->utf8();
    return CSSettingItem::switchItem(title, iconName, UIColor::named("systemBlueColor").get(),
                                     defaults().boolForKey(k), [weak, k](bool on) {
                                         defaults().setBool(on, k);
                                         if (auto shown = weak.lock()) shown->rebuild();
                                     });
}

objc::Ref<CSSettingItem> number(Page* page, const char* title, const NumberQuestion& question,
                                const NSString* key) {
    objc::WeakRef<Page> weak(page);
    const std::string k = key->utf8();
    auto item = CSSettingItem::actionItem(
        title, "dial.min", UIColor::named("systemOrangeColor").get(), [weak, question, k] {
            auto shown = weak.lock();
            if (!shown) return;
            zn::pages::askForNumber(shown.get(), question, [weak, k](double value) {
                defaults().setDouble(value, k);
                if (auto again = weak.lock()) again->rebuild();
            });
        });
    item->setDetail(zn::pages::oneDecimal(question.initial));
    return item;
}

void explain(Page* page) {
    zn::pages::present(
        page, "头像设置说明",
        "• 圆角和旋转设置需重启微信生效\n• 圆角比例 1.0 为完全圆形\n• 旋转仅在「我的」页面头像生效\n• "
        "旋转速度 1=慢，10=快",
        {{"已知晓"}});
}

std::vector<objc::Ref<CSSettingSection>> buildSections(Page* page) {
    objc::WeakRef<Page> weak(page);
    std::vector<objc::Ref<CSSettingItem>> shape{
        toggle(page, "开启头像圆角", "circle", kZNConfigAvatarRoundEnabled)};
    if (defaults().boolForKey(kZNConfigAvatarRoundEnabled->utf8()))
        shape.push_back(number(page, "圆角比例",
                               {"圆角比例", "请输入 0.0 - 1.0 之间的值\n1.0 = 完全圆形，0.5 = 半圆角", "1.0",
                                storedOr(kZNConfigAvatarCornerRadius, 1.0), 0.0, 1.0},
                               kZNConfigAvatarCornerRadius));
    std::vector<objc::Ref<CSSettingItem>> spin{
        toggle(page, "开启个人页头像旋转", "arrow.clockwise", kZNConfigAvatarRotateEnabled)};
    if (defaults().boolForKey(kZNConfigAvatarRotateEnabled->utf8()))
        spin.push_back(number(page, "旋转速度",
                              {"旋转速度", "请输入 1.0 - 10.0 之间的值\n值越大转得越快", "5.0",
                               storedOr(kZNConfigAvatarRotateSpeed, 5.0), 1.0, 10.0},
                              kZNConfigAvatarRotateSpeed));
    return {
        CSSettingSection::make("形状设置", std::move(shape)),
        CSSettingSection::make("旋转设置", std::move(spin)),
        CSSettingSection::make(
            "隐私(私聊)", {toggle(page, "私聊隐藏自己头像", "eye.slash", kZNConfigAvatarHideSelfPrivate),
                           toggle(page, "私聊隐藏对方头像", "eye.slash", kZNConfigAvatarHideOtherPrivate)}),
        CSSettingSection::make(
            "隐私(群聊)", {toggle(page, "群聊隐藏自己头像", "eye.slash", kZNConfigAvatarHideSelfGroup),
                           toggle(page, "群聊隐藏他人头像", "eye.slash", kZNConfigAvatarHideOtherGroup)}),
        CSSettingSection::make("其他",
                               {CSSettingItem::actionItem("使用说明", "questionmark.circle",
                                                          UIColor::named("systemGrayColor").get(), [weak] {
                                                              if (auto shown = weak.lock())
                                                                  explain(shown.get());
                                                          })})};
}

void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    objc::sendSuper<void>(Page::staticClass(), self, cmd);
    static_cast<Page*>(self)->configureAppearance("头像设置");
    static_cast<Page*>(self)->rebuild();
}

}  // namespace

objc::Class ZNAvatarSettingsViewController::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<Page>("ZNAvatarSettingsViewController", CSCardTableViewController::staticClass())
            .method("viewDidLoad", viewDidLoad)
            .get();
    return cls;
}

objc::Ref<Page> ZNAvatarSettingsViewController::make() {
    return objc::cast<Page>(CSCardTableViewController::make(staticClass()));
}

void ZNAvatarSettingsViewController::rebuild() {
    setSections(buildSections(this));
    if (isViewLoaded()) tableView()->reloadData();
}

namespace {
[[maybe_unused]] const objc::Class registered = ZNAvatarSettingsViewController::staticClass();
}  // namespace
