#include "platform/uikit/toolbar.h"

#include <algorithm>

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
        toolbar(self)->setNeedsLayout();
    }
    static void setItems(objc::Object* self, objc::SEL cmd, NSArray* list) {
        setItemsAnimated(self, cmd, list, false);
    }

    static bool isSpace(const UIBarButtonItem& item, UIBarButtonSystemItem space) {
        return item.systemItem() == space;
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UIToolbar::staticClass(), self, cmd);
        UIToolbar* t = toolbar(self);
        struct Slot {
            objc::Ref<UIView> view;  // nil for a space
            double width;
            bool flexible;
        };
        std::vector<Slot> slots;
        std::vector<objc::Ref<UIView>> views;
        for (const auto& item : t->items()) {
            if (isSpace(*item, UIBarButtonSystemItem::flexibleSpace)) {
                slots.push_back({nullptr, 0, true});
            } else if (isSpace(*item, UIBarButtonSystemItem::fixedSpace)) {
                slots.push_back({nullptr, item->width(), false});
            } else {
                auto view = t->itemViews_.viewFor(item);
                slots.push_back({view, view->frame().size.width, false});
                views.push_back(view);
            }
        }
        t->itemViews_.show(t, views);

        CGSize size = t->bounds().size;
        double room = size.width - 2 * UIToolbar::kMargin;
        long flexible = 0;
        for (const auto& slot : slots) {
            room -= slot.width;
            flexible += slot.flexible;
        }
        double share = flexible ? std::max(0.0, room) / static_cast<double>(flexible) : 0;
        double x = UIToolbar::kMargin;
        for (const auto& slot : slots) {
            if (slot.view) {
                CGSize own = slot.view->frame().size;
                slot.view->setFrame({{x, (size.height - own.height) / 2}, own});
            }
            x += slot.flexible ? share : slot.width;
        }
    }

    static objc::Class define() {
        objc::ClassBuilder<UIToolbar> b("UIToolbar", UIView::staticClass());
        uikit::addAccessors<&UIToolbar::barTintColor_>(b, "barTintColor", "setBarTintColor:");
        return b.method("items", items)
            .method("setItems:", setItems)
            .method("setItems:animated:", setItemsAnimated)
            .method("layoutSubviews", layoutSubviews)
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
