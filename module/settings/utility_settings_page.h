#pragma once
// CS1UtilitySettingsViewController, "实用功能": red envelopes and keep-alive, message management, gestures,
// games, the step count, the virtual location and interface tweaks. The page rebuilds after each change that
// shows or hides rows.
#include "module/settings/card_table_view_controller.h"

class CS1UtilitySettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<CS1UtilitySettingsViewController> make();

    // Builds every section again from the store and reloads the table.
    void rebuild();
};
