#include "platform/uikit/navigation_bar.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/navigation_controller.h"

struct UINavigationBarMethods {
    static UINavigationBar* bar(objc::Object* self) { return static_cast<UINavigationBar*>(self); }

    static objc::Ref<NSArray> items(objc::Object* self, objc::SEL) {
        auto controller = bar(self)->controller_.lock();
        if (!controller) return bar(self)->items_ ? bar(self)->items_ : NSArray::make();
        std::vector<objc::Ref<>> fromStack;
        for (const auto& shown : controller->viewControllers())
            fromStack.emplace_back(shown->navigationItem());
        return NSArray::make(std::move(fromStack));
    }
    static void requireUnmanaged(objc::Object* self, std::string_view selector) {
        if (bar(self)->controller_.lock())
            objc::raise("NSInternalInconsistencyException",
                        "cannot call " + std::string(selector) + " on a navigation bar a controller manages");
    }
    static void setItemsAnimated(objc::Object* self, objc::SEL cmd, NSArray* list, bool) {
        requireUnmanaged(self, objc::selName(cmd));
        bar(self)->items_ = list;
    }
    static void setItems(objc::Object* self, objc::SEL cmd, NSArray* list) {
        setItemsAnimated(self, cmd, list, false);
    }
    static std::vector<objc::Ref<>> stack(objc::Object* self) { return items(self, nullptr)->items(); }
    static objc::Ref<> topItem(objc::Object* self, objc::SEL) {
        auto all = stack(self);
        return all.empty() ? nullptr : all.back();
    }
    static objc::Ref<> backItem(objc::Object* self, objc::SEL) {
        auto all = stack(self);
        return all.size() < 2 ? nullptr : all[all.size() - 2];
    }
    static void push(objc::Object* self, objc::SEL cmd, UINavigationItem* item, bool) {
        requireUnmanaged(self, objc::selName(cmd));
        if (!item) objc::raise("NSInvalidArgumentException", "cannot push a nil navigation item");
        auto all = stack(self);
        all.emplace_back(item);
        bar(self)->items_ = NSArray::make(std::move(all));
    }
    static objc::Ref<> pop(objc::Object* self, objc::SEL cmd, bool) {
        requireUnmanaged(self, objc::selName(cmd));
        auto all = stack(self);
        if (all.empty()) return nullptr;
        auto top = all.back();
        all.pop_back();
        bar(self)->items_ = NSArray::make(std::move(all));
        return top;
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UINavigationBar> b("UINavigationBar", UIView::staticClass());
        addAccessors<&UINavigationBar::barTintColor_>(b, "barTintColor", "setBarTintColor:");
        addAccessors<&UINavigationBar::translucent_>(b, "isTranslucent", "setTranslucent:");
        addAccessors<&UINavigationBar::prefersLargeTitles_>(b, "prefersLargeTitles",
                                                            "setPrefersLargeTitles:");
        return b.method("items", items)
            .method("setItems:", setItems)
            .method("setItems:animated:", setItemsAnimated)
            .method("topItem", topItem)
            .method("backItem", backItem)
            .method("pushNavigationItem:animated:", push)
            .method("popNavigationItemAnimated:", pop)
            .get();
    }
};

objc::Class UINavigationBar::staticClass() {
    static const objc::Class cls = UINavigationBarMethods::define();
    return cls;
}

objc::Ref<UINavigationBar> UINavigationBar::make(CGRect frame) {
    auto made = objc::cast<UINavigationBar>(staticClass()->createInstance());
    objc::send<objc::Ref<>(CGRect)>(made.get(), "initWithFrame:", frame);
    return made;
}

std::vector<objc::Ref<UINavigationItem>> UINavigationBar::items() const {
    std::vector<objc::Ref<UINavigationItem>> out;
    auto shown = objc::send<objc::Ref<NSArray>>(this, "items");
    for (const auto& item : shown->items())
        if (auto navigationItem = objc::cast<UINavigationItem>(item)) out.push_back(navigationItem);
    return out;
}
void UINavigationBar::setItems(const std::vector<objc::Ref<UINavigationItem>>& items, bool animated) {
    objc::send<void(objc::id, bool)>(
        this, "setItems:animated:", NSArray::make({items.begin(), items.end()}).get(), animated);
}

std::string UINavigationBar::backButtonTitle() const {
    auto top = topItem(), back = backItem();
    if (!back || top->hidesBackButton()) return "";
    if (auto item = back->backBarButtonItem()) return item->displayedTitle();
    for (const auto& title : {back->backButtonTitle(), back->title()})
        if (!title.empty()) return title;
    return "Back";
}

namespace {
[[maybe_unused]] const objc::Class navigationBarClass = UINavigationBar::staticClass();
}  // namespace
