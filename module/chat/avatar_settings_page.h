#pragma once
// ZNAvatarSettingsViewController, "头像设置": rounding and its ratio, the profile avatar's spin and its
// speed, hiding avatars per chat kind, and a note on what needs a restart. A caller creates it with make().
#include "module/settings/card_table_view_controller.h"

class ZNAvatarSettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<ZNAvatarSettingsViewController> make();

    // Builds the sections again from the stored settings and reloads the table.
    void rebuild();
};
