#pragma once
// CS1ABTestSettingsViewController, "微信内测功能": the sixteen switches of the host's trial features.
#include "module/settings/card_table_view_controller.h"

class CS1ABTestSettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<CS1ABTestSettingsViewController> make();
};
