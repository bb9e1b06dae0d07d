#pragma once
// A stack of controllers of which only the top one shows; pushes and pops drive the life cycle of the
// two controllers they swap.
#include <vector>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/pan_gesture_recognizer.h"
#include "platform/uikit/view_controller.h"

class UINavigationBar;
class UIToolbar;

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

    // The bar showing the stack's navigation items and the toolbar showing the top controller's toolbar
    // items, made when first asked for; the toolbar starts hidden (controller_bars.cpp). Both live in the
    // controller's view, in front of the shown controller's, whose safe area grows by the bars that show.
    objc::Ref<UINavigationBar> navigationBar() const;
    objc::Ref<UIToolbar> toolbar() const;
    bool isNavigationBarHidden() const { return objc::send<bool>(this, "isNavigationBarHidden"); }
    void setNavigationBarHidden(bool hidden, bool animated = false) {
        objc::send<void>(this, "setNavigationBarHidden:animated:", hidden, animated);
    }
    bool isToolbarHidden() const { return objc::send<bool>(this, "isToolbarHidden"); }
    void setToolbarHidden(bool hidden, bool animated = false) {
        objc::send<void>(this, "setToolbarHidden:animated:", hidden, animated);
    }

    // The left-edge swipe that goes back, on the controller's view once it loads; nil before.
    objc::Ref<UIGestureRecognizer> interactivePopGestureRecognizer() const {
        return objc::send<objc::Ref<UIGestureRecognizer>>(this, "interactivePopGestureRecognizer");
    }
    // The interactive back transition, as a pan drives it: the top screen begins to leave and the one below
    // to appear; the top screen's view follows the finger by `progress` (0 to 1) of the width; then the pop
    // completes or is called off, and the two screens finish their appearance either way.
    // Begins only with a screen to go back to, on screen, and none going on.
    bool beginInteractivePop();
    void updateInteractivePop(double progress);
    void endInteractivePop(bool completes);
    bool isPoppingInteractively() const { return leaving_; }

    // The view's layout pass: the bar along the top of the safe area, the toolbar (while it shows) along
    // its bottom, both in front, each to show what it shows now (controller_bars.cpp). Pushes, pops, hiding
    // a bar, new toolbar items and changes to the navigation items or bar button items shown ask for a pass.
    void layoutBars();

protected:
    UIEdgeInsets insetsCoveringChild() const override;

private:
    static objc::Ref<UIView> makeContainerView();  // lays out its bars in its layout pass

    friend struct UINavigationControllerMethods;
    std::vector<objc::Ref<UIViewController>> stack_;
    objc::Ref<UIScreenEdgePanGestureRecognizer> popRecognizer_;
    objc::Ref<> popTransition_;
    objc::Ref<UIViewController> leaving_;
};
