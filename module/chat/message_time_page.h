#pragma once
// ZNMessageTimeSettingsViewController, "信息时间": the switch, where the label sits, which parts of the time
// it shows, its style and a preview. A caller creates it with make() and pushes it.
#include "module/settings/card_table_view_controller.h"

class ZNMessageTimeSettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<ZNMessageTimeSettingsViewController> make();

    // Builds the sections again from the stored settings and reloads the table.
    void rebuild();

private:
    friend struct MessageTimePageMethods;
    objc::Ref<NSString> pickingKey_;  // the colour key the open colour picker is for
};
