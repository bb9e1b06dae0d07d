#pragma once
// Navigation items: what a navigation bar shows for one screen: a title or title view, bar button items on
// either side, and how the screen above goes back to it.
#include <string>
#include <vector>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/bar_button_item.h"

class UIViewController;

enum class UINavigationItemLargeTitleDisplayMode : long { automatic = 0, always = 1, never = 2 };

class UINavigationItem : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UINavigationItem> make(std::string_view title = {});  // initWithTitle:

    // Its own title, or else the title of the controller it belongs to; empty when neither has one.
    std::string title() const;
    void setTitle(std::string_view title);
    objc::Ref<UIView> titleView() const { return objc::send<objc::Ref<UIView>>(this, "titleView"); }
    void setTitleView(UIView* view) { objc::send<void(objc::id)>(this, "setTitleView:", view); }

    std::vector<objc::Ref<UIBarButtonItem>> leftBarButtonItems() const {
        return itemsFor("leftBarButtonItems");
    }
    std::vector<objc::Ref<UIBarButtonItem>> rightBarButtonItems() const {
        return itemsFor("rightBarButtonItems");
    }
    void setLeftBarButtonItems(const std::vector<objc::Ref<UIBarButtonItem>>& items, bool animated = false) {
        setItemsFor("setLeftBarButtonItems:animated:", items, animated);
    }
    void setRightBarButtonItems(const std::vector<objc::Ref<UIBarButtonItem>>& items, bool animated = false) {
        setItemsFor("setRightBarButtonItems:animated:", items, animated);
    }
    // The first of the items on that side; setting one replaces them all.
    objc::Ref<UIBarButtonItem> leftBarButtonItem() const {
        return objc::send<objc::Ref<UIBarButtonItem>>(this, "leftBarButtonItem");
    }
    void setLeftBarButtonItem(UIBarButtonItem* item) {
        objc::send<void(objc::id)>(this, "setLeftBarButtonItem:", item);
    }
    objc::Ref<UIBarButtonItem> rightBarButtonItem() const {
        return objc::send<objc::Ref<UIBarButtonItem>>(this, "rightBarButtonItem");
    }
    void setRightBarButtonItem(UIBarButtonItem* item) {
        objc::send<void(objc::id)>(this, "setRightBarButtonItem:", item);
    }

    UINavigationItemLargeTitleDisplayMode largeTitleDisplayMode() const {
        return static_cast<UINavigationItemLargeTitleDisplayMode>(
            objc::send<long>(this, "largeTitleDisplayMode"));
    }
    void setLargeTitleDisplayMode(UINavigationItemLargeTitleDisplayMode mode) {
        objc::send<void>(this, "setLargeTitleDisplayMode:", static_cast<long>(mode));
    }

    // How the screen above this one shows its back button: this item, else this title, else the item's title.
    objc::Ref<UIBarButtonItem> backBarButtonItem() const {
        return objc::send<objc::Ref<UIBarButtonItem>>(this, "backBarButtonItem");
    }
    void setBackBarButtonItem(UIBarButtonItem* item) {
        objc::send<void(objc::id)>(this, "setBackBarButtonItem:", item);
    }
    std::string backButtonTitle() const;  // empty when none
    void setBackButtonTitle(std::string_view title);
    bool hidesBackButton() const { return objc::send<bool>(this, "hidesBackButton"); }
    void setHidesBackButton(bool hides, bool animated = false) {
        objc::send<void>(this, "setHidesBackButton:animated:", hides, animated);
    }

    // The controller whose item this is, for the title it falls back on.
    void setOwner(UIViewController* owner);

private:
    friend struct UINavigationItemMethods;
    std::vector<objc::Ref<UIBarButtonItem>> itemsFor(std::string_view getter) const;
    void setItemsFor(std::string_view setter, const std::vector<objc::Ref<UIBarButtonItem>>& items,
                     bool animated);

    objc::Ref<NSString> title_, backButtonTitle_;
    objc::Ref<UIView> titleView_;
    objc::Ref<NSArray> left_, right_;
    objc::Ref<UIBarButtonItem> back_;
    long largeTitleDisplayMode_ = 0;
    bool hidesBackButton_ = false;
    objc::WeakRef<UIViewController> owner_;
};
