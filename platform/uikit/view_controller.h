#pragma once
// View controllers: a lazily loaded view, the appearance life cycle, children and modal presentation.
// Life-cycle messages go through the runtime, so a hook on UIViewController sees every subclass that
// does not override, and every subclass that calls super.
#include <string>
#include <vector>

#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/responder.h"
#include "platform/uikit/view.h"

class UINavigationController;
class UINavigationItem;
class UIBarButtonItem;

enum class UIModalPresentationStyle : long {
    fullScreen = 0,
    pageSheet = 1,
    formSheet = 2,
    overFullScreen = 5
};

class UIViewController : public UIResponder {
public:
    static objc::Class staticClass();
    // An instance of `cls` (UIViewController or a subclass) sent init.
    static objc::Ref<UIViewController> make(objc::Class cls = staticClass());
    ~UIViewController() override;

    // Loads the view first (loadView, then viewDidLoad) when it is not loaded yet.
    objc::Ref<UIView> view() const { return objc::send<objc::Ref<UIView>>(this, "view"); }
    void setView(UIView* view) { objc::send<void(objc::id)>(this, "setView:", view); }
    bool isViewLoaded() const { return objc::send<bool>(this, "isViewLoaded"); }
    std::string title() const;
    void setTitle(std::string_view title);

    // Its item in a navigation bar, made when first asked for, and the items its navigation controller's
    // toolbar shows while it is on top (controller_bars.cpp).
    objc::Ref<UINavigationItem> navigationItem() const;
    std::vector<objc::Ref<UIBarButtonItem>> toolbarItems() const;
    void setToolbarItems(const std::vector<objc::Ref<UIBarButtonItem>>& items, bool animated = false);

    objc::Ref<UIViewController> parentViewController() const {
        return objc::send<objc::Ref<UIViewController>>(this, "parentViewController");
    }
    objc::Ref<UINavigationController> navigationController() const;
    const std::vector<objc::Ref<UIViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(UIViewController* child) {
        objc::send<void(objc::id)>(this, "addChildViewController:", child);
    }
    void removeFromParentViewController() { objc::send<void>(this, "removeFromParentViewController"); }

    objc::Ref<UIViewController> presentedViewController() const {
        return objc::send<objc::Ref<UIViewController>>(this, "presentedViewController");
    }
    objc::Ref<UIViewController> presentingViewController() const {
        return objc::send<objc::Ref<UIViewController>>(this, "presentingViewController");
    }
    UIModalPresentationStyle modalPresentationStyle() const {
        return static_cast<UIModalPresentationStyle>(objc::send<long>(this, "modalPresentationStyle"));
    }
    void setModalPresentationStyle(UIModalPresentationStyle style) {
        objc::send<void>(this, "setModalPresentationStyle:", static_cast<long>(style));
    }
    void present(UIViewController* controller, bool animated = true, NSBlock* completion = nullptr) {
        objc::send<void(objc::id, bool, objc::id)>(
            this, "presentViewController:animated:completion:", controller, animated, completion);
    }
    void dismiss(bool animated = true, NSBlock* completion = nullptr) {
        objc::send<void(bool, objc::id)>(this, "dismissViewControllerAnimated:completion:", animated,
                                         completion);
    }

    objc::Ref<UITraitCollection> traitCollection() const {
        return objc::send<objc::Ref<UITraitCollection>>(this, "traitCollection");
    }
    void setOverrideUserInterfaceStyle(UIUserInterfaceStyle style) {
        objc::send<void>(this, "setOverrideUserInterfaceStyle:", static_cast<long>(style));
    }

    // Containers call these around a change that shows or hides the controller's view.
    void beginAppearanceTransition(bool appearing, bool animated) {
        objc::send<void>(this, "beginAppearanceTransition:animated:", appearing, animated);
    }
    void endAppearanceTransition() { objc::send<void>(this, "endAppearanceTransition"); }
    // Whether the controller's view is on screen (did appear and has not begun to disappear).
    bool isVisible() const { return appearance_ == Appearance::appeared; }

    // Room the app keeps clear inside the view's safe area, on top of what the window and bars keep.
    UIEdgeInsets additionalSafeAreaInsets() const {
        return objc::send<UIEdgeInsets>(this, "additionalSafeAreaInsets");
    }
    void setAdditionalSafeAreaInsets(UIEdgeInsets insets) {
        objc::send<void>(this, "setAdditionalSafeAreaInsets:", insets);
    }
    // What the view's safe area grows by beyond its superview's: the additional insets and what the
    // container it is in covers of it (a navigation controller's bars).
    UIEdgeInsets safeAreaInsetsAdded() const;

    bool isEditing() const { return objc::send<bool>(this, "isEditing"); }
    void setEditing(bool editing, bool animated = false) {
        objc::send<void>(this, "setEditing:animated:", editing, animated);
    }
    // One item per controller, made when first asked for: "Edit", or "Done" in the done style while
    // editing; tapping it toggles editing.
    objc::Ref<UIBarButtonItem> editButtonItem() const;

protected:
    // What this container covers of a child's view, which fills its own.
    virtual UIEdgeInsets insetsCoveringChild() const { return {}; }

private:
    friend struct UIViewControllerMethods;
    enum class Appearance { disappeared, appearing, appeared, disappearing };

    objc::Ref<UIView> view_;
    objc::Ref<NSString> title_;
    objc::WeakRef<UIViewController> parent_;
    std::vector<objc::Ref<UIViewController>> children_;
    objc::Ref<UIViewController> presented_;
    objc::WeakRef<UIViewController> presenting_;
    long modalStyle_ = static_cast<long>(UIModalPresentationStyle::pageSheet);
    long overrideStyle_ = 0;
    Appearance appearance_ = Appearance::disappeared;
    bool appearanceAnimated_ = false, editing_ = false;
    UIEdgeInsets additionalSafeAreaInsets_;
    objc::Ref<> editButtonItem_;  // a UIBarButtonItem
};
