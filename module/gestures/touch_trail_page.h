#pragma once
// ZNTouchTrailSettingsViewController, "触摸轨迹": the trail's switches, its colour or picture, size, border
// and tail. Any page that links to it creates one with make() and pushes it.
#include "module/settings/card_table_view_controller.h"

class ZNTouchTrailSettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<ZNTouchTrailSettingsViewController> make();

    // Rebuilds the sections from the settings.
    void reload();

    // Which colour the colour picker showing is choosing.
    enum class Picking { trail, border };
    Picking picking = Picking::trail;
};
