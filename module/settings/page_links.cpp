#include "module/settings/page_links.h"

#include <utility>

#include "module/appearance/attachment_settings_page.h"
#include "module/appearance/input_box_page.h"
#include "module/appearance/trial_features_page.h"
#include "module/chat/avatar_settings_page.h"
#include "module/chat/merge_settings_page.h"
#include "module/chat/message_time_page.h"
#include "module/files/file_manager_panel.h"
#include "module/fonts/font_settings_page.h"
#include "module/gestures/touch_trail_page.h"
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

// Row title → its page.
const std::pair<std::string_view, PageMaker> kLinks[] = {
    {"账号信息", make<CSAccountDetailViewController>},
    {"内测功能", make<CS1ABTestSettingsViewController>},
    {"输入窗口", make<CS1BasicSettingsViewController>},
    {"实用功能", make<CS1UtilitySettingsViewController>},
    {"附件布局", make<CSChatAttachmentSettingsViewController>},
    {"信息时间", make<ZNMessageTimeSettingsViewController>},
    {"触摸轨迹", make<ZNTouchTrailSettingsViewController>},
    {"头像设置", make<ZNAvatarSettingsViewController>},
    {"字体加载", groupedFontPage},
    {"文件管理", make<ZNFileManagerPanelViewController>},
    {"其他功能", make<CS1MiscSettingsViewController>},
    {"消息合并", make<WeChatMessageMergeSettingsController>},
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
