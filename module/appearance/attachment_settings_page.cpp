#include "module/appearance/attachment_settings_page.h"

#include <algorithm>
#include <cstdio>

#include "module/appearance/attachment_buttons.h"
#include "module/appearance/attachment_panel_hooks.h"
#include "module/appearance/attachment_sort_list.h"
#include "module/core/config/config_keys.h"
#include "module/settings/ui_helper.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsnumber.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/navigation_controller.h"

namespace {

using zn::attachment::ChatKind;

constexpr const char* kTitle = "聊天按钮布局";
constexpr const char* kChanged = "CSChatAttachmentLayoutSettingsChanged";
constexpr long kDefaultColumns = 5, kMinColumns = 3, kMaxColumns = 5;
constexpr double kMaxSpacing = 20;

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}
objc::Ref<UIColor> color(const char* name) {
    return UIColor::named(name);
}

long storedColumns() {
    long stored = static_cast<long>(defaults().integerForKey(kZNConfigAttachmentColumns->utf8()));
    return stored == 0 ? kDefaultColumns : stored;
}

std::string format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The kind's descriptions as the order list takes them: [identifier, title, icon, colour].
objc::Ref<NSArray> descriptions(ChatKind kind) {
    std::vector<objc::Ref<>> all;
    for (const auto& b : zn::attachment::buttonsOf(kind))
        all.push_back(NSArray::make({NSNumber::integer(b.identifier), NSString::make(b.title),
                                     NSString::make(b.iconName), UIColor::named(b.colorName)}));
    return NSArray::make(all);
}

struct SortKind {
    ChatKind kind;
    const char* switchTitle;
    const char* manageTitle;
    const char* listTitle;
    const char* color;
    bool CSChatAttachmentSettingsViewController::*enabled;
};

}  // namespace

struct AttachmentPageMethods {
    using Page = CSChatAttachmentSettingsViewController;

    static void withPage(const objc::WeakRef<Page>& weak, void (*act)(Page*)) {
        if (auto page = weak.lock()) act(page.get());
    }

    static void askColumns(Page* page) {
        objc::WeakRef<Page> weak(page);
        CSUIHelper::showInputAlert("设置每行列数", "请输入3-5之间的整数", std::to_string(storedColumns()),
                                   "3-5", page, [weak](const std::string& text) {
                                       long value =
                                           static_cast<long>(integerValueOf(NSString::make(text).get()));
                                       defaults().setInteger(std::clamp(value, kMinColumns, kMaxColumns),
                                                             kZNConfigAttachmentColumns->utf8());
                                       withPage(weak, [](Page* p) { p->rebuild(); });
                                   });
    }
    static void askSpacing(Page* page) {
        objc::WeakRef<Page> weak(page);
        CSUIHelper::showInputAlert("设置按钮间距", "请输入0-20之间的数值",
                                   format("%.1f", defaults().floatForKey(kZNConfigAttachmentSpacing->utf8())),
                                   "0-20", page, [weak](const std::string& text) {
                                       double value = doubleValueOf(NSString::make(text).get());
                                       defaults().setFloat(
                                           static_cast<float>(std::clamp(value, 0.0, kMaxSpacing)),
                                           kZNConfigAttachmentSpacing->utf8());
                                       withPage(weak, [](Page* p) { p->rebuild(); });
                                   });
    }
    static void openList(Page* page, const SortKind& kind) {
        const zn::attachment::KindKeys keys = zn::attachment::keysOf(kind.kind);
        auto list = CSAttachmentSortListViewController::make(
            kind.listTitle, keys.sortOrder, keys.hiddenButtons, descriptions(kind.kind).get(), kChanged);
        if (auto navigation = page->navigationController()) navigation->push(list.get());
    }

    static std::vector<objc::Ref<CSSettingSection>> sections(Page* page) {
        static const SortKind kKinds[] = {
            {ChatKind::official, "公众号按钮自定义排序", "管理公众号按钮", "公众号按钮", "systemPurpleColor",
             &Page::isOfficialSortEnabled_},
            {ChatKind::privateChat, "私聊按钮自定义排序", "管理私聊按钮", "私聊按钮", "systemBlueColor",
             &Page::isPrivateSortEnabled_},
            {ChatKind::group, "群聊按钮自定义排序", "管理群聊按钮", "群聊按钮", "systemGreenColor",
             &Page::isGroupSortEnabled_},
        };
        objc::WeakRef<Page> weak(page);
        page->isEnabled_ = defaults().boolForKey(kZNConfigAttachmentLayoutEnabled->utf8());
        for (const SortKind& k : kKinds)
            page->*k.enabled = defaults().boolForKey(zn::attachment::keysOf(k.kind).sortEnabled);

        std::vector<objc::Ref<CSSettingSection>> all;
        all.push_back(CSSettingSection::make(
            "基本设置",
            {CSSettingItem::switchItem("启用聊天附件布局", "square.grid.3x2", color("systemTealColor").get(),
                                       page->isEnabled_, [weak](bool on) {
                                           defaults().setBool(on, kZNConfigAttachmentLayoutEnabled->utf8());
                                           defaults().synchronize();
                                           NSNotificationCenter::defaultCenter()->post(kChanged);
                                           withPage(weak, [](Page* p) { p->rebuild(); });
                                       })}));
        if (!page->isEnabled_) return all;

        auto columns =
            CSSettingItem::actionItem("每行列数", "rectangle.grid.3x2", color("systemBlueColor").get(),
                                      [weak] { withPage(weak, askColumns); });
        columns->setDetail(std::to_string(storedColumns()));
        auto spacing =
            CSSettingItem::actionItem("按钮间距", "arrow.left.and.right", color("systemOrangeColor").get(),
                                      [weak] { withPage(weak, askSpacing); });
        spacing->setDetail(format("%.1f", defaults().floatForKey(kZNConfigAttachmentSpacing->utf8())));
        all.push_back(CSSettingSection::make("布局设置", {columns, spacing}));

        struct Scene {
            const char* title;
            const char* icon;
            const char* color;
            NSString* const& key;
        };
        const Scene scenes[] = {
            {"在私聊中显示", "person", "systemBlueColor", kZNConfigAttachmentShowInPrivate},
            {"在群聊中显示", "person.3", "systemGreenColor", kZNConfigAttachmentShowInGroup},
            {"在公众号中显示", "megaphone", "systemOrangeColor", kZNConfigAttachmentShowInOfficial}};
        std::vector<objc::Ref<CSSettingItem>> sceneItems;
        for (const Scene& s : scenes) {
            const std::string key = s.key->utf8();
            const bool on = !defaults().objectForKey(key) || defaults().boolForKey(key);
            sceneItems.push_back(
                CSSettingItem::switchItem(s.title, s.icon, color(s.color).get(), on,
                                          [key](bool value) { defaults().setBool(value, key); }));
        }
        all.push_back(CSSettingSection::make("场景控制", std::move(sceneItems)));

        std::vector<objc::Ref<CSSettingItem>> sortItems;
        for (const SortKind& k : kKinds) {
            const zn::attachment::KindKeys keys = zn::attachment::keysOf(k.kind);
            const std::string sortKey = keys.sortEnabled;
            sortItems.push_back(CSSettingItem::switchItem(k.switchTitle, "arrow.up.arrow.down",
                                                          color(k.color).get(), page->*k.enabled,
                                                          [weak, sortKey](bool on) {
                                                              defaults().setBool(on, sortKey);
                                                              defaults().synchronize();
                                                              withPage(weak, [](Page* p) { p->rebuild(); });
                                                          }));
            if (!(page->*k.enabled)) continue;
            const std::size_t hidden =
                zn::attachment::identifiersIn(defaults().arrayForKey(keys.hiddenButtons).get()).size();
            auto manage =
                CSSettingItem::actionItem(k.manageTitle, "list.bullet", color(k.color).get(), [weak, &k] {
                    if (auto p = weak.lock()) openList(p.get(), k);
                });
            manage->setDetail(hidden == 0 ? "全部显示" : "已隐藏 " + std::to_string(hidden) + " 项");
            sortItems.push_back(manage);
        }
        all.push_back(CSSettingSection::make("排序与隐藏", std::move(sortItems)));
        return all;
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(Page::staticClass(), self, cmd);
        static_cast<Page*>(self)->configureAppearance(kTitle);
        static_cast<Page*>(self)->rebuild();
    }
    static void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void(bool)>(Page::staticClass(), self, cmd, animated);
        static_cast<Page*>(self)->rebuild();
    }
};

objc::Class CSChatAttachmentSettingsViewController::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<CSChatAttachmentSettingsViewController>("CSChatAttachmentSettingsViewController",
                                                                   CSCardTableViewController::staticClass())
            .method("viewDidLoad", AttachmentPageMethods::viewDidLoad)
            .method("viewWillAppear:", AttachmentPageMethods::viewWillAppear)
            .get();
    return cls;
}

objc::Ref<CSChatAttachmentSettingsViewController> CSChatAttachmentSettingsViewController::make() {
    return objc::cast<CSChatAttachmentSettingsViewController>(CSCardTableViewController::make(staticClass()));
}

void CSChatAttachmentSettingsViewController::rebuild() {
    setSections(AttachmentPageMethods::sections(this));
    if (isViewLoaded()) tableView()->reloadData();
}

namespace {
[[maybe_unused]] const objc::Class registered = CSChatAttachmentSettingsViewController::staticClass();
}  // namespace
