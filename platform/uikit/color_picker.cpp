#include "platform/uikit/color_picker.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/delegate_message.h"

struct UIColorPickerMethods {
    static UIColorPickerViewController* picker(objc::Object* self) {
        return static_cast<UIColorPickerViewController*>(self);
    }

    // The picker always holds a colour.
    static void setSelectedColor(objc::Object* self, objc::SEL, UIColor* color) {
        if (!color) objc::raise("NSInvalidArgumentException", "the selected colour cannot be nil");
        picker(self)->selectedColor_ = color;
    }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return picker(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* d) { picker(self)->delegate_ = d; }

    static objc::Class define() {
        objc::ClassBuilder<UIColorPickerViewController> b("UIColorPickerViewController",
                                                          UIViewController::staticClass());
        uikit::addAccessors<&UIColorPickerViewController::supportsAlpha_>(b, "supportsAlpha",
                                                                          "setSupportsAlpha:");
        return b.method("selectedColor", uikit::Accessor<&UIColorPickerViewController::selectedColor_>::get)
            .method("setSelectedColor:", setSelectedColor)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .get();
    }
};

objc::Class UIColorPickerViewController::staticClass() {
    static const objc::Class cls = UIColorPickerMethods::define();
    return cls;
}

objc::Ref<UIColorPickerViewController> UIColorPickerViewController::make() {
    return objc::cast<UIColorPickerViewController>(UIViewController::make(staticClass()));
}

void UIColorPickerViewController::pick(UIColor* color) {
    if (!color) objc::raise("NSInvalidArgumentException", "the selected colour cannot be nil");
    setSelectedColor(supportsAlpha() ? objc::Ref<UIColor>(color) : color->withAlpha(1));
    uikit::tellDelegate(delegate().get(), this, "colorPickerViewControllerDidSelectColor:");
}

void UIColorPickerViewController::finish() {
    objc::Ref<UIColorPickerViewController> keep(this);  // the presenter lets go of it while dismissing
    dismiss(true, Block<void()>::make([keep] {
                uikit::tellDelegate(keep->delegate().get(), keep.get(),
                                    "colorPickerViewControllerDidFinish:");
            }));
}

namespace {
[[maybe_unused]] const objc::Class registered = UIColorPickerViewController::staticClass();
}  // namespace
