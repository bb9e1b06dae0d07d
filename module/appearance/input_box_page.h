#pragma once
// CS1BasicSettingsViewController, "输入框增强": the input box's placeholder, corners and border, with the
// switches of the input box's swipe gestures and long press beside them.
#include "module/settings/card_table_view_controller.h"

class CS1BasicSettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<CS1BasicSettingsViewController> make();

    // Rebuilds the sections from the stored settings.
    void rebuild();

    UIColor* textColor() const { return textColor_.get(); }
    UIColor* borderColor() const { return borderColor_.get(); }

private:
    friend struct InputBoxPageMethods;
    objc::Ref<UIColor> textColor_, borderColor_;
    bool colorTagTextColor_ = false;
};
