#pragma once
// Trait collections: the interface style a view or controller sees, from its own override, its
// ancestors' or the device's.
#include "platform/objc/runtime.h"
#include "platform/uikit/interface_style.h"

class UITraitCollection : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UITraitCollection> make(
        UIUserInterfaceStyle style);                // traitCollectionWithUserInterfaceStyle:
    static objc::Ref<UITraitCollection> current();  // currentTraitCollection: the device's style

    UIUserInterfaceStyle userInterfaceStyle() const { return style_; }

private:
    friend struct UITraitCollectionMethods;
    UITraitCollection() = default;
    UIUserInterfaceStyle style_ = UIUserInterfaceStyle::unspecified;
};
