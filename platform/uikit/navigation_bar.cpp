#include "platform/uikit/navigation_bar.h"

#include <algorithm>

#include "platform/uikit/accessor.h"
#include "platform/uikit/attributed_string.h"
#include "platform/uikit/font.h"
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
    static void askForLayout(objc::Object* self) { bar(self)->setNeedsLayout(); }
    static void requireUnmanaged(objc::Object* self, std::string_view selector) {
        if (bar(self)->controller_.lock())
            objc::raise("NSInternalInconsistencyException",
                        "cannot call " + std::string(selector) + " on a navigation bar a controller manages");
    }
    static void setItemsAnimated(objc::Object* self, objc::SEL cmd, NSArray* list, bool) {
        requireUnmanaged(self, objc::selName(cmd));
        bar(self)->items_ = list;
        bar(self)->setNeedsLayout();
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
        bar(self)->setNeedsLayout();
    }
    static objc::Ref<> pop(objc::Object* self, objc::SEL cmd, bool) {
        requireUnmanaged(self, objc::selName(cmd));
        auto all = stack(self);
        if (all.empty()) return nullptr;
        auto top = all.back();
        all.pop_back();
        bar(self)->items_ = NSArray::make(std::move(all));
        bar(self)->setNeedsLayout();
        return top;
    }

    // The back button goes back a screen in a navigation controller, else an item.
    static void goBack(objc::Object* self, objc::SEL, objc::Object*) {
        if (auto controller = bar(self)->controller_.lock())
            controller->pop(true);
        else
            bar(self)->pop(true);
    }
    static objc::Ref<UIView> backButton(UINavigationBar* b, std::string_view title) {
        auto& item = b->backButtonItem_;
        if (!item) item = UIBarButtonItem::make("", b, objc::sel("_goBack:"));
        if (item->title() != title) item->setTitle(title);  // a change would ask for another pass
        return b->itemViews_.viewFor(item);
    }
    // The item's title view, else a label with its title; nil when it has neither.
    static objc::Ref<UIView> titleView(UINavigationBar* b, const UINavigationItem& top) {
        if (auto custom = top.titleView()) return custom;
        if (top.title().empty()) return nullptr;
        auto& label = b->titleLabel_;
        if (!label) label = UILabel::make();
        // The bar's title text attributes choose the font and colour; what they leave out keeps the default.
        const NSDictionary* attributes = b->titleTextAttributes_.get();
        auto font = objc::cast<UIFont>(attributes ? attributes->objectForKey(NSFontAttributeName) : nullptr);
        auto color = objc::cast<UIColor>(attributes ? attributes->objectForKey(NSForegroundColorAttributeName)
                                                    : nullptr);
        label->setFont(font ? font.get() : UIFont::boldSystemFont(17).get());
        label->setTextColor(color ? color.get() : UIColor::named("labelColor").get());
        label->setText(top.title());
        label->sizeToFit();
        return label;
    }

    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UINavigationBar::staticClass(), self, cmd);
        UINavigationBar* b = bar(self);
        std::vector<objc::Ref<UIView>> leading, trailing;
        objc::Ref<UIView> title;
        if (auto top = b->topItem()) {
            auto left = top->leftBarButtonItems();
            if (auto back = b->backButtonTitle(); left.empty() && !back.empty())
                leading.push_back(backButton(b, back));
            for (const auto& item : left) leading.push_back(b->itemViews_.viewFor(item));
            for (const auto& item : top->rightBarButtonItems()) trailing.push_back(b->itemViews_.viewFor(item));
            title = titleView(b, *top);
        }
        std::vector<objc::Ref<UIView>> all = leading;
        if (title) all.push_back(title);
        all.insert(all.end(), trailing.begin(), trailing.end());
        b->itemViews_.show(b, all);

        CGSize size = b->bounds().size;
        auto place = [&](UIView* view, double x) {
            CGSize own = view->frame().size;
            view->setFrame({{x, (size.height - own.height) / 2}, own});
        };
        double start = UINavigationBar::kMargin, end = size.width - UINavigationBar::kMargin;
        for (const auto& view : leading) {
            place(view, start);
            start += view->frame().size.width;
        }
        for (const auto& view : trailing) {
            end -= view->frame().size.width;
            place(view, end);
        }
        if (!title) return;
        // Centred on the bar where the sides leave room, else in the room they leave.
        CGRect frame = title->frame();
        frame.size.width = std::min(frame.size.width, std::max(0.0, end - start));
        title->setFrame(frame);
        place(title, std::clamp((size.width - frame.size.width) / 2, start, std::max(start, end - frame.size.width)));
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UINavigationBar> b("UINavigationBar", UIView::staticClass());
        addAccessors<&UINavigationBar::barTintColor_>(b, "barTintColor", "setBarTintColor:");
        addAccessors<&UINavigationBar::translucent_>(b, "isTranslucent", "setTranslucent:");
        addAccessors<&UINavigationBar::titleTextAttributes_, askForLayout>(b, "titleTextAttributes",
                                                                           "setTitleTextAttributes:");
        addAccessors<&UINavigationBar::prefersLargeTitles_>(b, "prefersLargeTitles",
                                                            "setPrefersLargeTitles:");
        return b.method("items", items)
            .method("setItems:", setItems)
            .method("setItems:animated:", setItemsAnimated)
            .method("topItem", topItem)
            .method("backItem", backItem)
            .method("pushNavigationItem:animated:", push)
            .method("popNavigationItemAnimated:", pop)
            .method("layoutSubviews", layoutSubviews)
            .method("_goBack:", goBack)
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
