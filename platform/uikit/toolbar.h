#pragma once
// Toolbars: a row of bar button items along the bottom of a screen. A navigation controller's toolbar
// shows the toolbar items of its top controller. Each layout pass sets the items out from the leading edge
// as they are then: a fixed space keeps its width, flexible spaces share what room is left equally.
#include <vector>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/bar_item_views.h"
#include "platform/uikit/color.h"

class UINavigationController;

class UIToolbar : public UIView {
public:
    static objc::Class staticClass();
    static constexpr double kHeight = 44, kMargin = 8;
    static objc::Ref<UIToolbar> make(CGRect frame = {{0, 0}, {390, kHeight}});

    std::vector<objc::Ref<UIBarButtonItem>> items() const;
    void setItems(const std::vector<objc::Ref<UIBarButtonItem>>& items, bool animated = false);
    objc::Ref<UIColor> barTintColor() const { return objc::send<objc::Ref<UIColor>>(this, "barTintColor"); }
    void setBarTintColor(UIColor* c) { objc::send<void(objc::id)>(this, "setBarTintColor:", c); }

    // For the navigation controller whose toolbar this is: from then on it shows its top controller's items.
    void setManagingController(UINavigationController* controller) { controller_ = controller; }

private:
    friend struct UIToolbarMethods;
    objc::Ref<NSArray> items_;
    objc::WeakRef<UINavigationController> controller_;
    objc::Ref<UIColor> barTintColor_;
    uikit::BarItemViews itemViews_;
};
