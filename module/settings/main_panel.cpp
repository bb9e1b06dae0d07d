#include "module/settings/main_panel.h"

#include "module/settings/page_links.h"
#include "module/songcard/song_card_editor.h"

namespace zn::settings {

const std::array<PanelRow, 12> kPanelRows{{
    {"账号信息", "person.crop.circle", "systemIndigoColor"},
    {"内测功能", "testtube.2", "systemPurpleColor"},
    {"输入窗口", "rectangle", "systemBlueColor"},
    {"实用功能", "star.circle", "systemOrangeColor"},
    {"附件布局", "square.grid.2x2", "systemTealColor"},
    {"信息时间", "clock.badge.checkmark", "systemBlueColor"},
    {"触摸轨迹", "hand.draw", "systemPurpleColor"},
    {"头像设置", "person.crop.square.fill", "systemTealColor"},
    {"字体加载", "textformat", "systemIndigoColor"},
    {"文件管理", "folder", "brownColor"},
    {"点歌封面", "music.quarternote.3", "systemRedColor"},
    {"其他功能", "ellipsis.circle", "systemGreenColor"},
}};

}  // namespace zn::settings

namespace {

using zn::settings::kPanelRows;

objc::Ref<CSSettingItem> panelItem(const zn::settings::PanelRow& row, objc::WeakRef<UIViewController> panel) {
    const std::string title(row.title);
    return CSSettingItem::actionItem(row.title, row.icon, UIColor::named(row.color).get(), [panel, title] {
        auto shown = panel.lock();
        if (!shown) return;
        if (title == zn::settings::kSongCardRow)
            CSSongCardEditViewController::showEditorFromViewController(shown.get());
        else
            zn::settings::pushPageFor(title, shown.get());
    });
}

void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    objc::sendSuper<void>(ZephyrnookMainViewController::staticClass(), self, cmd);
    auto* panel = static_cast<ZephyrnookMainViewController*>(self);
    panel->configureAppearance("Zephyrnook");
    std::vector<objc::Ref<CSSettingItem>> items;
    for (const auto& row : kPanelRows)
        items.push_back(panelItem(row, objc::WeakRef<UIViewController>(panel)));
    panel->setSections({CSSettingSection::make("功能面板", std::move(items))});
    panel->tableView()->reloadData();
}

}  // namespace

objc::Class ZephyrnookMainViewController::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<ZephyrnookMainViewController>(kClassName, CSCardTableViewController::staticClass())
            .method("viewDidLoad", viewDidLoad)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = ZephyrnookMainViewController::staticClass();
}  // namespace
