#include "platform/uikit/menu_controller.h"

#include "platform/uikit/accessor.h"

struct UIMenuItemMethods {
    static objc::Ref<> initWithTitle(objc::Object* self, objc::SEL, NSString* title, objc::SEL action) {
        auto* item = static_cast<UIMenuItem*>(self);
        item->title_ = title;
        item->action_ = action;
        return objc::Ref<>(self);
    }

    static objc::Class define() {
        objc::ClassBuilder<UIMenuItem> b("UIMenuItem", objc::rootClass());
        uikit::addAccessors<&UIMenuItem::title_>(b, "title", "setTitle:");
        uikit::addAccessors<&UIMenuItem::action_>(b, "action", "setAction:");
        return b.method("initWithTitle:action:", initWithTitle).get();
    }
};

objc::Class UIMenuItem::staticClass() {
    static const objc::Class cls = UIMenuItemMethods::define();
    return cls;
}

objc::Ref<UIMenuItem> UIMenuItem::make(std::string_view title, objc::SEL action) {
    auto item = staticClass()->createInstance();
    return objc::cast<UIMenuItem>(objc::send<objc::Ref<>(objc::id, objc::SEL)>(
        item.get(), "initWithTitle:action:", NSString::make(title).get(), action));
}

std::string UIMenuItem::title() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "title").get()).value_or("");
}

struct UIMenuControllerMethods {
    static UIMenuController* menu(objc::Object* self) { return static_cast<UIMenuController*>(self); }

    static objc::Ref<> shared(objc::Object*, objc::SEL) {
        return objc::Ref<>(UIMenuController::sharedMenuController());
    }
    static void showMenu(objc::Object* self, objc::SEL, UIView* view, CGRect rect) {
        if (!view) objc::raise("NSInvalidArgumentException", "the edit menu needs a view to show from");
        menu(self)->targetView_ = view;
        menu(self)->targetRect_ = rect;
    }
    static void hideMenu(objc::Object* self, objc::SEL) {
        menu(self)->targetView_ = nullptr;
        menu(self)->targetRect_ = {};
    }
    static bool isMenuVisible(objc::Object* self, objc::SEL) { return bool(menu(self)->targetView_.lock()); }
    // The older interface: a target set first, then the menu shown over it; without one nothing shows.
    static void setTargetRect(objc::Object* self, objc::SEL, CGRect rect, UIView* view) {
        menu(self)->pendingView_ = view;
        menu(self)->pendingRect_ = rect;
    }
    static void setMenuVisible(objc::Object* self, objc::SEL, bool visible, bool) {
        if (!visible) return hideMenu(self, nullptr);
        if (auto view = menu(self)->pendingView_.lock())
            showMenu(self, nullptr, view.get(), menu(self)->pendingRect_);
    }

    static objc::Class define() {
        objc::ClassBuilder<UIMenuController> b("UIMenuController", objc::rootClass());
        uikit::addAccessors<&UIMenuController::menuItems_>(b, "menuItems", "setMenuItems:");
        return b.classMethod("sharedMenuController", shared)
            .method("showMenuFromView:rect:", showMenu)
            .method("hideMenu", hideMenu)
            .method("isMenuVisible", isMenuVisible)
            .method("setTargetRect:inView:", setTargetRect)
            .method("setMenuVisible:animated:", setMenuVisible)
            .get();
    }
};

objc::Class UIMenuController::staticClass() {
    static const objc::Class cls = UIMenuControllerMethods::define();
    return cls;
}

UIMenuController* UIMenuController::sharedMenuController() {
    static const objc::Ref<UIMenuController> shared =
        objc::cast<UIMenuController>(staticClass()->createInstance());
    return shared.get();
}

objc::Ref<UIMenuItem> UIMenuController::itemTitled(std::string_view title) const {
    auto items = menuItems();
    if (!items) return nullptr;
    for (const auto& entry : items->items())
        if (auto item = objc::cast<UIMenuItem>(entry); item && item->title() == title) return item;
    return nullptr;
}

bool UIMenuController::choose(UIMenuItem* item) {
    auto view = targetView();
    if (!view || !item) return false;
    hideMenu();
    for (objc::Ref<UIResponder> r = view; r; r = r->nextResponder()) {
        if (!objc::respondsToSelector(r, item->action())) continue;
        objc::send<void(objc::id)>(r.get(), item->action(), this);
        return true;
    }
    return false;
}

namespace {
[[maybe_unused]] const objc::Class registered = UIMenuController::staticClass();
}  // namespace
