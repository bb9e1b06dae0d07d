#pragma once
// A stack of controllers of which only the top one shows; pushes and pops drive the life cycle of the
// two controllers they swap.
#include <vector>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/view_controller.h"

class UINavigationController : public UIViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<UINavigationController> make(UIViewController* root, objc::Class cls = staticClass());

    const std::vector<objc::Ref<UIViewController>>& viewControllers() const { return stack_; }
    objc::Ref<UIViewController> topViewController() const {
        return objc::send<objc::Ref<UIViewController>>(this, "topViewController");
    }
    // The top controller, or what it presents.
    objc::Ref<UIViewController> visibleViewController() const {
        return objc::send<objc::Ref<UIViewController>>(this, "visibleViewController");
    }
    void push(UIViewController* controller, bool animated = true) {
        objc::send<void(objc::id, bool)>(this, "pushViewController:animated:", controller, animated);
    }
    // The controller taken off, nil when only the root is left.
    objc::Ref<UIViewController> pop(bool animated = true) {
        return objc::send<objc::Ref<UIViewController>>(this, "popViewControllerAnimated:", animated);
    }
    void popToRoot(bool animated = true) {
        objc::send<objc::Ref<NSArray>>(this, "popToRootViewControllerAnimated:", animated);
    }

private:
    friend struct UINavigationControllerMethods;
    std::vector<objc::Ref<UIViewController>> stack_;
};
