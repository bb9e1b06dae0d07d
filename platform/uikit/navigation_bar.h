#pragma once
// Navigation bars: a stack of navigation items of which the top one shows, with a back button made from
// the one below. A navigation controller's bar shows the items of its controllers and cannot be pushed
// or popped directly. Each layout pass shows the top item as it is then: the back button (unless left items
// take its place) and the left items from the leading edge, the right items from the trailing edge, the
// first outermost, and the title label or the item's title view centred between them.
#include <string>
#include <vector>

#include "platform/foundation/nsdictionary.h"
#include "platform/uikit/bar_item_views.h"
#include "platform/uikit/color.h"
#include "platform/uikit/label.h"
#include "platform/uikit/navigation_item.h"

class UINavigationController;

class UINavigationBar : public UIView {
public:
    static objc::Class staticClass();
    static constexpr double kHeight = 44, kMargin = 8;
    static objc::Ref<UINavigationBar> make(CGRect frame = {{0, 0}, {390, kHeight}});

    std::vector<objc::Ref<UINavigationItem>> items() const;
    void setItems(const std::vector<objc::Ref<UINavigationItem>>& items, bool animated = false);
    objc::Ref<UINavigationItem> topItem() const {
        return objc::send<objc::Ref<UINavigationItem>>(this, "topItem");
    }
    objc::Ref<UINavigationItem> backItem() const {
        return objc::send<objc::Ref<UINavigationItem>>(this, "backItem");
    }
    void push(UINavigationItem* item, bool animated = false) {
        objc::send<void(objc::id, bool)>(this, "pushNavigationItem:animated:", item, animated);
    }
    objc::Ref<UINavigationItem> pop(bool animated = false) {
        return objc::send<objc::Ref<UINavigationItem>>(this, "popNavigationItemAnimated:", animated);
    }
    // The back button a person sees: the back item's own back button, its back title, its title or "Back";
    // empty when there is nothing to go back to or the top item hides the button.
    std::string backButtonTitle() const;

    objc::Ref<UIColor> barTintColor() const { return objc::send<objc::Ref<UIColor>>(this, "barTintColor"); }
    void setBarTintColor(UIColor* c) { objc::send<void(objc::id)>(this, "setBarTintColor:", c); }
    bool isTranslucent() const { return objc::send<bool>(this, "isTranslucent"); }
    void setTranslucent(bool t) { objc::send<void>(this, "setTranslucent:", t); }
    // How the title reads: NSFontAttributeName and NSForegroundColorAttributeName entries replace the bold
    // 17-point font and the label colour.
    objc::Ref<NSDictionary> titleTextAttributes() const {
        return objc::send<objc::Ref<NSDictionary>>(this, "titleTextAttributes");
    }
    void setTitleTextAttributes(NSDictionary* a) {
        objc::send<void(objc::id)>(this, "setTitleTextAttributes:", a);
    }
    bool prefersLargeTitles() const { return objc::send<bool>(this, "prefersLargeTitles"); }
    void setPrefersLargeTitles(bool p) { objc::send<void>(this, "setPrefersLargeTitles:", p); }

    // For the navigation controller whose bar this is: from then on it shows that controller's items.
    void setManagingController(UINavigationController* controller) { controller_ = controller; }

private:
    friend struct UINavigationBarMethods;
    objc::Ref<NSArray> items_;
    objc::WeakRef<UINavigationController> controller_;
    objc::Ref<UIColor> barTintColor_;
    objc::Ref<NSDictionary> titleTextAttributes_;
    uikit::BarItemViews itemViews_;
    objc::Ref<UIBarButtonItem> backButtonItem_;
    objc::Ref<UILabel> titleLabel_;
    bool translucent_ = true, prefersLargeTitles_ = false;
};
