#pragma once
// The edit menu: one shared menu of items shown over a rectangle of a view. A chosen item's action goes
// to the first responder, from that view up, that answers it.
#include <string>
#include <string_view>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/view.h"

class UIMenuItem : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithTitle:action:
    static objc::Ref<UIMenuItem> make(std::string_view title, objc::SEL action);

    std::string title() const;
    objc::SEL action() const { return objc::send<objc::SEL>(this, "action"); }

private:
    friend struct UIMenuItemMethods;
    objc::Ref<NSString> title_;
    objc::SEL action_ = nullptr;
};

class UIMenuController : public objc::Object {
public:
    static objc::Class staticClass();
    static UIMenuController* sharedMenuController();  // lives for the process

    objc::Ref<NSArray> menuItems() const { return objc::send<objc::Ref<NSArray>>(this, "menuItems"); }
    void setMenuItems(NSArray* items) { objc::send<void(objc::id)>(this, "setMenuItems:", items); }
    bool isMenuVisible() const { return objc::send<bool>(this, "isMenuVisible"); }
    void showMenu(UIView* view, CGRect rect) {
        objc::send<void(objc::id, CGRect)>(this, "showMenuFromView:rect:", view, rect);
    }
    void hideMenu() { objc::send<void>(this, "hideMenu"); }
    // setTargetRect:inView: then setMenuVisible:animated:, as older callers show it.
    void setTargetRect(CGRect rect, UIView* view) {
        objc::send<void(CGRect, objc::id)>(this, "setTargetRect:inView:", rect, view);
    }
    void setMenuVisible(bool visible, bool animated) {
        objc::send<void>(this, "setMenuVisible:animated:", visible, animated);
    }
    // The view and the rectangle (in its coordinates) the menu shows over; nil while hidden.
    objc::Ref<UIView> targetView() const { return targetView_.lock(); }
    CGRect targetRect() const { return targetRect_; }

    // The menu's item of that title, nil when there is none.
    objc::Ref<UIMenuItem> itemTitled(std::string_view title) const;
    // A person's tap on an item of the visible menu: the menu hides, then the action is sent with the menu
    // controller as sender. Returns whether a responder took it.
    bool choose(UIMenuItem* item);

private:
    friend struct UIMenuControllerMethods;
    objc::Ref<NSArray> menuItems_;
    objc::WeakRef<UIView> targetView_, pendingView_;
    CGRect targetRect_, pendingRect_;
};
