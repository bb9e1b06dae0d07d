#include "platform/uikit/tab_bar.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/tab_bar_controller.h"

namespace {
const char kItemKey = 0;
const RGBAColor kSelectedTint{0.03, 0.76, 0.38, 1}, kPlainTint{0.1, 0.1, 0.1, 1};
}  // namespace

struct UITabBarItemMethods {
    static objc::Ref<> initWithTitle(objc::Object* self, objc::SEL, NSString* title, objc::Object*, long) {
        static_cast<UITabBarItem*>(self)->title_ = title;
        return self;
    }
    static objc::Class define() {
        objc::ClassBuilder<UITabBarItem> b("UITabBarItem", objc::rootClass());
        uikit::addAccessors<&UITabBarItem::title_>(b, "title", "setTitle:");
        return b.method("initWithTitle:image:tag:", initWithTitle).get();
    }
};

objc::Class UITabBarItem::staticClass() {
    static const objc::Class cls = UITabBarItemMethods::define();
    return cls;
}

objc::Ref<UITabBarItem> UITabBarItem::make(std::string_view title) {
    auto item = objc::cast<UITabBarItem>(staticClass()->createInstance());
    objc::send<objc::Ref<>(objc::id, objc::id, long)>(
        item.get(), "initWithTitle:image:tag:", NSString::make(title).get(), nullptr, 0L);
    return item;
}

std::string UITabBarItem::title() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "title").get()).value_or("");
}

void UITabBarItem::setTitle(std::string_view title) {
    objc::send<void(objc::id)>(this, "setTitle:", NSString::make(title).get());
}

struct UITabBarMethods {
    static UITabBar* bar(objc::Object* self) { return static_cast<UITabBar*>(self); }

    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UITabBar::staticClass(), self, cmd);
        UITabBar* b = bar(self);
        const double width =
            b->buttons_.empty() ? 0 : b->bounds().size.width / static_cast<double>(b->buttons_.size());
        for (std::size_t i = 0; i < b->buttons_.size(); ++i)
            b->buttons_[i]->setFrame({{width * static_cast<double>(i), 0}, {width, UITabBar::kHeight}});
    }
    static void tapped(objc::Object* self, objc::SEL, objc::Object* button) {
        UITabBar* b = bar(self);
        auto owner = b->owner_.lock();
        for (std::size_t i = 0; owner && i < b->buttons_.size(); ++i)
            if (b->buttons_[i].get() == button) owner->setSelectedIndex(static_cast<long>(i));
    }
    // Pushed screens hide the bar: it shows only while its controller says so.
    static bool isHidden(objc::Object* self, objc::SEL cmd) {
        auto owner = bar(self)->owner_.lock();
        return objc::sendSuper<bool>(UITabBar::staticClass(), self, cmd) || (owner && !owner->showsTabBar());
    }
    static objc::Class define() {
        return objc::ClassBuilder<UITabBar>("UITabBar", UIView::staticClass())
            .method("layoutSubviews", layoutSubviews)
            .method("isHidden", isHidden)
            .method("zn_tabTapped:", tapped)
            .get();
    }
};

objc::Class UITabBar::staticClass() {
    static const objc::Class cls = UITabBarMethods::define();
    return cls;
}

void UITabBar::showItems(const std::vector<objc::Ref<UITabBarItem>>& items, long selected,
                         UITabBarController* owner) {
    owner_ = owner;
    for (const auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto button = UIButton::make(UIButtonType::custom);
        button->setTitle(items[i]->title());
        button->setTitleColor(
            UIColor::make(static_cast<long>(i) == selected ? kSelectedTint : kPlainTint).get());
        button->addTarget(this, objc::sel("zn_tabTapped:"), UIControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
    }
    setNeedsLayout();
}

objc::Ref<UITabBarItem> tabBarItemOf(UIViewController* controller) {
    return objc::send<objc::Ref<UITabBarItem>>(controller, "tabBarItem");
}

namespace {

objc::Ref<> tabBarItem(objc::Object* self, objc::SEL) {
    auto item = objc::getAssociatedObject(self, &kItemKey);
    if (!item) {
        item = UITabBarItem::make(static_cast<UIViewController*>(self)->title());
        objc::setAssociatedObject(self, &kItemKey, item.get());
    }
    return item;
}
void setTabBarItem(objc::Object* self, objc::SEL, objc::Object* item) {
    objc::setAssociatedObject(self, &kItemKey, item);
}

bool install() {
    UITabBarItem::staticClass();
    UITabBar::staticClass();
    objc::addMethod(UIViewController::staticClass(), objc::sel("tabBarItem"), tabBarItem);
    objc::addMethod(UIViewController::staticClass(), objc::sel("setTabBarItem:"), setTabBarItem);
    return true;
}
[[maybe_unused]] const bool installed = install();

}  // namespace
