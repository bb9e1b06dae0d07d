#pragma once
// A row of tabs along the bottom; the selected tab's controller fills the rest. A tab whose navigation
// controller has pushed a screen above its root gives the bar's room to that screen, as pushed screens
// hide the bar.
#include <vector>

#include "platform/uikit/tab_bar.h"
#include "platform/uikit/view_controller.h"

class UITabBarController : public UIViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<UITabBarController> make(objc::Class cls = staticClass());

    const std::vector<objc::Ref<UIViewController>>& viewControllers() const { return tabs_; }
    void setViewControllers(const std::vector<objc::Ref<UIViewController>>& controllers);
    long selectedIndex() const { return objc::send<long>(this, "selectedIndex"); }
    void setSelectedIndex(long index) { objc::send<void>(this, "setSelectedIndex:", index); }
    objc::Ref<UIViewController> selectedViewController() const {
        return objc::send<objc::Ref<UIViewController>>(this, "selectedViewController");
    }
    objc::Ref<UITabBar> tabBar() const { return objc::send<objc::Ref<UITabBar>>(this, "tabBar"); }
    // Whether the bar shows now: not while the selected tab shows a pushed screen.
    bool showsTabBar() const;

protected:
    UIEdgeInsets insetsCoveringChild() const override;

private:
    friend struct UITabBarControllerMethods;
    std::vector<objc::Ref<UIViewController>> tabs_;
    long selected_ = 0;
    objc::Ref<UITabBar> tabBar_;
};
