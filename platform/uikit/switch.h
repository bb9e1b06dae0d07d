#pragma once
// Switches: on or off; a tap flips it and sends value-changed.
#include "platform/uikit/control.h"

class UISwitch : public UIControl {
public:
    static objc::Class staticClass();
    static objc::Ref<UISwitch> make(bool on = false);

    bool isOn() const { return objc::send<bool>(this, "isOn"); }
    // Setting it in code sends no action, as on the platform.
    void setOn(bool on, bool animated = false) { objc::send<void>(this, "setOn:animated:", on, animated); }
    objc::Ref<UIColor> onTintColor() const { return objc::send<objc::Ref<UIColor>>(this, "onTintColor"); }
    void setOnTintColor(UIColor* color) { objc::send<void(objc::id)>(this, "setOnTintColor:", color); }

private:
    friend struct UISwitchMethods;
    bool on_ = false;
    objc::Ref<UIColor> onTintColor_;
};
