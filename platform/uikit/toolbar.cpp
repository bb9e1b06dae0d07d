#include "platform/uikit/toolbar.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/navigation_controller.h"

struct UIToolbarMethods {
    static UIToolbar* toolbar(objc::Object* self) { return static_cast<UIToolbar*>(self); }

    static objc::Ref<NSArray> items(objc::Object* self, objc::SEL) {
        objc::Ref<NSArray> shown = toolbar(self)->items_;
        if (auto controller = toolbar(self)->controller_.lock())
            if (auto top = controller->topViewController())
                shown = objc::send<objc::Ref<NSArray>>(top.get(), "toolbarItems");
        return shown ? shown : NSArray::make();
    }
    static void setItemsAnimated(objc::Object* self, objc::SEL, NSArray* list, bool) {
        if (toolbar(self)->controller_.lock())
            objc::raise("NSInternalInconsistencyException",
                        "a navigation controller's toolbar shows its top controller's toolbarItems: set "
                        "those instead");
        toolbar(self)->items_ = list;
    }
    static void setItems(objc::Object* self, objc::SEL cmd, NSArray* list) {
        setItemsAnimated(self, cmd, list, false);
    }

    static objc::Class define() {
        objc::ClassBuilder<UIToolbar> b("UIToolbar", UIView::staticClass());
        uikit::addAccessors<&UIToolbar::barTintColor_>(b, "barTintColor", "setBarTintColor:");
        return b.method("items", items)
            .method("setItems:", setItems)
            .method("setItems:animated:", setItemsAnimated)
            .get();
    }
};

objc::Class UIToolbar::staticClass() {
    static const objc::Class cls = UIToolbarMethods::define();
    return cls;
}

objc::Ref<UIToolbar> UIToolbar::make(CGRect frame) {
    auto made = objc::cast<UIToolbar>(staticClass()->createInstance());
    objc::send<objc::Ref<>(CGRect)>(made.get(), "initWithFrame:", frame);
    return made;
}

std::vector<objc::Ref<UIBarButtonItem>> UIToolbar::items() const {
    std::vector<objc::Ref<UIBarButtonItem>> out;
    auto shown = objc::send<objc::Ref<NSArray>>(this, "items");
    for (const auto& item : shown->items())
        if (auto barItem = objc::cast<UIBarButtonItem>(item)) out.push_back(barItem);
    return out;
}
void UIToolbar::setItems(const std::vector<objc::Ref<UIBarButtonItem>>& items, bool animated) {
    objc::send<void(objc::id, bool)>(
        this, "setItems:animated:", NSArray::make({items.begin(), items.end()}).get(), animated);
}

namespace {
[[maybe_unused]] const objc::Class toolbarClass = UIToolbar::staticClass();
}  // namespace
