#pragma once
// The views bars show for their bar button items: an item's custom view as it is, or a button that shows
// the item's title or image and enabled state and sends the item's action when a touch lifts inside it.
#include <vector>

#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/button.h"

class UIBarItemButton : public UIButton {
public:
    static objc::Class staticClass();
    static constexpr double kPadding = 8, kMinimumWidth = 44, kHeight = 44;
    static objc::Ref<UIBarItemButton> make(UIBarButtonItem* item);

    UIBarButtonItem* item() const { return item_.get(); }
    // Takes on the item's title, image and enabled state as they are now, and the width they need:
    // the title or image with padding on both sides, at least the item's width and a finger's width.
    void refresh();

private:
    friend struct UIBarItemButtonMethods;
    objc::Ref<UIBarButtonItem> item_;
};

namespace uikit {

// What one bar shows, kept from one layout pass to the next so that the button under a finger survives a
// pass.
class BarItemViews {
public:
    // The item's custom view, else its button from the last pass brought up to date, else a new button.
    objc::Ref<UIView> viewFor(UIBarButtonItem* item) const;
    // Makes `views` the bar's item views, in this order, taking out those of the last pass it no longer
    // shows.
    void show(UIView* bar, std::vector<objc::Ref<UIView>> views);

private:
    std::vector<objc::Ref<UIView>> shown_;
};

}  // namespace uikit
