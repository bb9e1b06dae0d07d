#pragma once
// The system colour picker: a selected colour that a person changes, then closes the picker.
#include "platform/uikit/color.h"
#include "platform/uikit/view_controller.h"

class UIColorPickerViewController : public UIViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<UIColorPickerViewController> make();

    // White until a colour is set or picked.
    objc::Ref<UIColor> selectedColor() const { return objc::send<objc::Ref<UIColor>>(this, "selectedColor"); }
    void setSelectedColor(UIColor* color) { objc::send<void(objc::id)>(this, "setSelectedColor:", color); }
    bool supportsAlpha() const { return objc::send<bool>(this, "supportsAlpha"); }
    void setSupportsAlpha(bool supports) { objc::send<void>(this, "setSupportsAlpha:", supports); }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* delegate) { objc::send<void(objc::id)>(this, "setDelegate:", delegate); }

    // A person's pick: the colour is selected (opaque unless alpha is supported) and the delegate gets
    // colorPickerViewControllerDidSelectColor:. The picker stays.
    void pick(UIColor* color);
    // Closing the picker: it goes away, then the delegate gets colorPickerViewControllerDidFinish:.
    void finish();

private:
    friend struct UIColorPickerMethods;
    objc::Ref<UIColor> selectedColor_ = UIColor::white(1);
    bool supportsAlpha_ = true;
    objc::WeakRef<objc::Object> delegate_;
};
