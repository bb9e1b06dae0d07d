// What controllers show in bars: each controller's navigation item and toolbar items, and a navigation
// controller's bar and toolbar. Added to the classes here, as a category would, and kept as associated
// objects so the controllers' own state stays as it was.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/toolbar.h"

namespace {

const char kNavigationItem = 0, kToolbarItems = 0, kNavigationBar = 0, kToolbar = 0;

// The object kept under `key`, made by `make` the first time it is asked for.
template <class T, class Make>
objc::Ref<T> keptOrMade(objc::Object* owner, const void* key, Make make) {
    if (auto kept = objc::cast<T>(objc::getAssociatedObject(owner, key))) return kept;
    objc::Ref<T> made = make();
    objc::setAssociatedObject(owner, key, made.get());
    return made;
}

objc::Ref<UINavigationItem> navigationItem(objc::Object* self, objc::SEL) {
    return keptOrMade<UINavigationItem>(self, &kNavigationItem, [self] {
        auto item = UINavigationItem::make();
        item->setOwner(static_cast<UIViewController*>(self));
        return item;
    });
}
objc::Ref<> toolbarItems(objc::Object* self, objc::SEL) {
    return objc::getAssociatedObject(self, &kToolbarItems);
}
void setToolbarItemsAnimated(objc::Object* self, objc::SEL, NSArray* items, bool) {
    objc::setAssociatedObject(self, &kToolbarItems, items);
}
void setToolbarItems(objc::Object* self, objc::SEL cmd, NSArray* items) {
    setToolbarItemsAnimated(self, cmd, items, false);
}

objc::Ref<UINavigationBar> navigationBar(objc::Object* self, objc::SEL) {
    return keptOrMade<UINavigationBar>(self, &kNavigationBar, [self] {
        auto bar = UINavigationBar::make();
        bar->setManagingController(static_cast<UINavigationController*>(self));
        return bar;
    });
}
objc::Ref<UIToolbar> toolbar(objc::Object* self, objc::SEL) {
    return keptOrMade<UIToolbar>(self, &kToolbar, [self] {
        auto bar = UIToolbar::make();
        bar->setManagingController(static_cast<UINavigationController*>(self));
        bar->setHidden(true);  // until a screen asks for it, as on the platform
        return bar;
    });
}

// Hiding either bar is hiding its view.
template <auto Bar>
struct BarHiding {
    static bool hidden(objc::Object* self, objc::SEL cmd) { return Bar(self, cmd)->isHidden(); }
    static void setHiddenAnimated(objc::Object* self, objc::SEL cmd, bool hide, bool) {
        Bar(self, cmd)->setHidden(hide);
    }
    static void setHidden(objc::Object* self, objc::SEL cmd, bool hide) {
        setHiddenAnimated(self, cmd, hide, false);
    }
    static void add(objc::Class cls, const std::string& name) {
        objc::addMethod(cls, objc::sel("is" + name + "Hidden"), hidden);
        objc::addMethod(cls, objc::sel("set" + name + "Hidden:"), setHidden);
        objc::addMethod(cls, objc::sel("set" + name + "Hidden:animated:"), setHiddenAnimated);
    }
};

bool install() {
    objc::Class controller = UIViewController::staticClass();
    objc::addMethod(controller, objc::sel("navigationItem"), navigationItem);
    objc::addMethod(controller, objc::sel("toolbarItems"), toolbarItems);
    objc::addMethod(controller, objc::sel("setToolbarItems:"), setToolbarItems);
    objc::addMethod(controller, objc::sel("setToolbarItems:animated:"), setToolbarItemsAnimated);
    objc::Class navigation = UINavigationController::staticClass();
    objc::addMethod(navigation, objc::sel("navigationBar"), navigationBar);
    objc::addMethod(navigation, objc::sel("toolbar"), toolbar);
    BarHiding<navigationBar>::add(navigation, "NavigationBar");
    BarHiding<toolbar>::add(navigation, "Toolbar");
    return true;
}

[[maybe_unused]] const bool installed = install();

}  // namespace

objc::Ref<UINavigationItem> UIViewController::navigationItem() const {
    return objc::send<objc::Ref<UINavigationItem>>(this, "navigationItem");
}
std::vector<objc::Ref<UIBarButtonItem>> UIViewController::toolbarItems() const {
    std::vector<objc::Ref<UIBarButtonItem>> out;
    if (auto items = objc::send<objc::Ref<NSArray>>(this, "toolbarItems"))
        for (const auto& item : items->items())
            if (auto barItem = objc::cast<UIBarButtonItem>(item)) out.push_back(barItem);
    return out;
}
void UIViewController::setToolbarItems(const std::vector<objc::Ref<UIBarButtonItem>>& items, bool animated) {
    objc::send<void(objc::id, bool)>(
        this, "setToolbarItems:animated:", NSArray::make({items.begin(), items.end()}).get(), animated);
}

objc::Ref<UINavigationBar> UINavigationController::navigationBar() const {
    return objc::send<objc::Ref<UINavigationBar>>(this, "navigationBar");
}
objc::Ref<UIToolbar> UINavigationController::toolbar() const {
    return objc::send<objc::Ref<UIToolbar>>(this, "toolbar");
}
