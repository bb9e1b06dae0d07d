/*
 * Implements the navigation item's methods as static functions bound to selectors. An item holds
 * its own title, title view, back item, back title, back-button flag and left and right lists. The
 * title falls back to the title of the controller that owns it, reached through owner_.lock().
 * Each registered setter except the large-title mode's calls showChange, which asks the owner's
 * navigation controller for a layout pass once that controller's view has loaded; the animated
 * flags are accepted and ignored.
 */
#include "platform/uikit/navigation_item.h"

#include <cctype>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/navigation_controller.h"

struct UINavigationItemMethods {
    static UINavigationItem* navigationItem(objc::Object* self) {
        return static_cast<UINavigationItem*>(self);
    }

    // What the bar shows has changed: the owner's navigation controller lays its bars out anew.
    static void showChange(objc::Object* self) {
        // Does nothing without a living owner, with an owner outside a navigation controller, or
        // before that controller's view loads.
        if (auto owner = navigationItem(self)->owner_.lock())
            if (auto navigation = owner->navigationController(); navigation && navigation->isViewLoaded())
                navigation->view()->setNeedsLayout();
    }

    static objc::Ref<> initWithTitle(objc::Object* self, objc::SEL, NSString* title) {
        // Stores the title as given, nil included, and returns self without a superclass init.
        navigationItem(self)->title_ = title;
        return objc::Ref<>(self);
    }
    static objc::Ref<NSString> title(objc::Object* self, objc::SEL) {
        auto* me = navigationItem(self);
        // Example: an item with no title whose owner is titled Inbox reads Inbox; with no owner it
        // reads nil.
        if (me->title_) return me->title_;
        auto owner = me->owner_.lock();
        return owner ? objc::send<objc::Ref<NSString>>(owner.get(), "title") : nullptr;
    }

    // The items on one side, as a list, its first item, and setters with and without animation.
    template <objc::Ref<NSArray> UINavigationItem::*Member>
    struct Items {
        static objc::Ref<NSArray> all(objc::Object* self, objc::SEL) {
            auto& items = navigationItem(self)->*Member;
            // An unset side reads as an empty array, not nil.
            return items ? items : NSArray::make();
        }
        static void setAllAnimated(objc::Object* self, objc::SEL, NSArray* items, bool) {
            navigationItem(self)->*Member = items;
            showChange(self);
        }
        static void setAll(objc::Object* self, objc::SEL cmd, NSArray* items) {
            setAllAnimated(self, cmd, items, false);
        }
        static objc::Ref<> first(objc::Object* self, objc::SEL) {
            auto& items = navigationItem(self)->*Member;
            return items ? items->firstObject() : nullptr;
        }
        static void setFirstAnimated(objc::Object* self, objc::SEL, UIBarButtonItem* item, bool) {
            // A single item replaces the whole side with a one-element list; nil clears the side.
            navigationItem(self)->*Member = item ? NSArray::make({objc::Ref<>(item)}) : nullptr;
            showChange(self);
        }
        static void setFirst(objc::Object* self, objc::SEL cmd, UIBarButtonItem* item) {
            setFirstAnimated(self, cmd, item, false);
        }
        // `side` as the getters spell it ("left"); the setters capitalise it.
        static void add(objc::ClassBuilder<UINavigationItem>& b, const std::string& side) {
            // side must be non-empty. Example: right registers rightBarButtonItems,
            // setRightBarButtonItems:, the animated form, and the three single-item forms.
            std::string setterSide = side;
            setterSide[0] = static_cast<char>(std::toupper(setterSide[0]));
            b.method(side + "BarButtonItems", all)
                .method("set" + setterSide + "BarButtonItems:", setAll)
                .method("set" + setterSide + "BarButtonItems:animated:", setAllAnimated)
                .method(side + "BarButtonItem", first)
                .method("set" + setterSide + "BarButtonItem:", setFirst)
                .method("set" + setterSide + "BarButtonItem:animated:", setFirstAnimated);
        }
    };
    static void setHidesBackButtonAnimated(objc::Object* self, objc::SEL, bool hides, bool) {
        navigationItem(self)->hidesBackButton_ = hides;
        showChange(self);
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UINavigationItem> b("UINavigationItem", objc::rootClass());
        addAccessors<&UINavigationItem::titleView_, showChange>(b, "titleView", "setTitleView:");
        addAccessors<&UINavigationItem::back_, showChange>(b, "backBarButtonItem", "setBackBarButtonItem:");
        addAccessors<&UINavigationItem::backButtonTitle_, showChange>(b, "backButtonTitle", "setBackButtonTitle:");
        addAccessors<&UINavigationItem::hidesBackButton_, showChange>(b, "hidesBackButton", "setHidesBackButton:");
        // Stored without showChange, so changing it asks for no layout pass.
        addAccessors<&UINavigationItem::largeTitleDisplayMode_>(b, "largeTitleDisplayMode",
                                                                "setLargeTitleDisplayMode:");
        Items<&UINavigationItem::left_>::add(b, "left");
        Items<&UINavigationItem::right_>::add(b, "right");
        return b.method("initWithTitle:", initWithTitle)
            .method("title", title)
            .method("setTitle:", uikit::ChangingAccessor<&UINavigationItem::title_, showChange>::set)
            .method("setHidesBackButton:animated:", setHidesBackButtonAnimated)
            .get();
    }
};

objc::Class UINavigationItem::staticClass() {
    static const objc::Class cls = UINavigationItemMethods::define();
    return cls;
}

objc::Ref<UINavigationItem> UINavigationItem::make(std::string_view title) {
    auto item = objc::cast<UINavigationItem>(staticClass()->createInstance());
    objc::send<objc::Ref<>(objc::id)>(
        item.get(), "initWithTitle:", title.empty() ? nullptr : NSString::make(title).get());
    return item;
}

std::string UINavigationItem::title() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "title").get()).value_or("");
}
void UINavigationItem::setTitle(std::string_view title) {
    objc::send<void(objc::id)>(this, "setTitle:", NSString::make(title).get());
}
std::string UINavigationItem::backButtonTitle() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "backButtonTitle").get()).value_or("");
}
void UINavigationItem::setBackButtonTitle(std::string_view title) {
    objc::send<void(objc::id)>(this, "setBackButtonTitle:", NSString::make(title).get());
}
void UINavigationItem::setOwner(UIViewController* owner) {
    // The title fallback and showChange both read the owner through this reference.
    owner_ = owner;
}

std::vector<objc::Ref<UIBarButtonItem>> UINavigationItem::itemsFor(std::string_view getter) const {
    std::vector<objc::Ref<UIBarButtonItem>> out;
    // Keeps only elements that cast to bar button items and skips the rest; a nil array gives an
    // empty list.
    if (auto items = objc::send<objc::Ref<NSArray>>(this, getter))
        for (const auto& item : items->items())
            if (auto barItem = objc::cast<UIBarButtonItem>(item)) out.push_back(barItem);
    return out;
}
void UINavigationItem::setItemsFor(std::string_view setter,
                                   const std::vector<objc::Ref<UIBarButtonItem>>& items, bool animated) {
    objc::send<void(objc::id, bool)>(this, setter, NSArray::make({items.begin(), items.end()}).get(),
                                     animated);
}

namespace {
// Builds the class during static initialization rather than at first use; the value is never read.
[[maybe_unused]] const objc::Class navigationItemClass = UINavigationItem::staticClass();
}  // namespace
