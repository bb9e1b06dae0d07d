#pragma once
// CS1MiscSettingsViewController, "其他功能": small host patches, desktop-login confirmation, the moments tail
// and the chat video background, in one card "其他功能（可能失效）".
#include "module/settings/card_table_view_controller.h"

class CS1MiscSettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<CS1MiscSettingsViewController> make();

    void rebuild();
};
