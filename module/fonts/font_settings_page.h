#pragma once
// CSFontSettingsViewController, "内置字体加载": the switch, the import of font files, the library to apply
// or delete a font from, and the restart that puts a newly applied font in place.
#include "module/settings/card_table_view_controller.h"

class CSFontSettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<CSFontSettingsViewController> make();

    // Lists the library again and rebuilds the sections.
    void reloadFonts();
};
