#include "module/settings/page_links.h"

#include <utility>

#include "module/files/file_manager_panel.h"
#include "module/fonts/font_settings_page.h"
#include "module/settings/account_detail_page.h"
#include "module/settings/misc_settings_page.h"
#include "module/settings/utility_settings_page.h"
#include "platform/uikit/navigation_controller.h"

namespace zn::settings {
namespace {

template <class Page>
objc::Ref<UIViewController> make() {
    return Page::make();
}

objc::Ref<UIViewController> groupedFontPage() {
    return CSCardTableViewController::make(CSFontSettingsViewController::staticClass(),
                                           UITableViewStyle::grouped);
}

// Row title → its page. The empty links wait for their pages: 内测功能 (CS1ABTestSettingsViewController),
// 输入窗口 (CS1BasicSettingsViewController), 附件布局 (CSChatAttachmentSettingsViewController), 信息时间
// (ZNMessageTimeSettingsViewController), 触摸轨迹 (ZNTouchTrailSettingsViewController), 头像设置
// (ZNAvatarSettingsViewController), 消息合并 (WeChatMessageMergeSettingsController).
const std::pair<std::string_view, PageMaker> kLinks[] = {
    {"账号信息", make<CSAccountDetailViewController>},
    {"内测功能", nullptr},
    {"输入窗口", nullptr},
    {"实用功能", make<CS1UtilitySettingsViewController>},
    {"附件布局", nullptr},
    {"信息时间", nullptr},
    {"触摸轨迹", nullptr},
    {"头像设置", nullptr},
    {"字体加载", groupedFontPage},
    {"文件管理", make<ZNFileManagerPanelViewController>},
    {"其他功能", make<CS1MiscSettingsViewController>},
    {"消息合并", nullptr},
};

}  // namespace

PageMaker pageFor(std::string_view row) {
    for (const auto& [title, maker] : kLinks)
        if (title == row) return maker;
    return nullptr;
}

void pushPageFor(std::string_view row, UIViewController* from) {
    PageMaker maker = pageFor(row);
    if (!maker || !from) return;
    if (auto navigation = from->navigationController())
        if (auto page = maker()) navigation->push(page.get(), true);
}

}  // namespace zn::settings
