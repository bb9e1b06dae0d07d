#pragma once
// The bar along the bottom of a tab bar controller: one button per tab, titled by the tab's item; the
// selected one in the tint colour.
#include <string>
#include <vector>

#include "platform/uikit/button.h"

class UITabBarController;

// What a tab shows in the bar. A controller's is made on first use, titled by the controller's title.
class UITabBarItem : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UITabBarItem> make(std::string_view title);  // initWithTitle:image:tag: with no image

    std::string title() const;
    void setTitle(std::string_view title);

private:
    friend struct UITabBarItemMethods;
    objc::Ref<NSString> title_;
};

class UITabBar : public UIView {
public:
    static objc::Class staticClass();
    static constexpr double kHeight = 49;

    // Shows these items, `selected` in the tint colour; a tap on one asks the controller to select it.
    void showItems(const std::vector<objc::Ref<UITabBarItem>>& items, long selected,
                   UITabBarController* owner);
    const std::vector<objc::Ref<UIButton>>& buttons() const { return buttons_; }

private:
    friend struct UITabBarMethods;
    std::vector<objc::Ref<UIButton>> buttons_;
    objc::WeakRef<UITabBarController> owner_;
};

// The item of a controller's tab (tabBarItem), made on first use.
objc::Ref<UITabBarItem> tabBarItemOf(UIViewController* controller);
