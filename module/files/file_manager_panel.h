#pragma once
// ZNFileManagerPanelViewController, "文件管理": the way into the file browser, the data archives (save,
// restore, delete) and the clearing of the app's data, each action reporting in an alert.
#include <string_view>

#include "module/settings/card_table_view_controller.h"

class ZNFileManagerPanelViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<ZNFileManagerPanelViewController> make();
};

namespace zn::files_panel {

// What the second clearing question accepts: "CLEAR" in any case, with blanks around it.
bool confirmsClearing(std::string_view typed);

}  // namespace zn::files_panel
