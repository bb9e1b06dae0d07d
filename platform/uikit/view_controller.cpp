#include "platform/uikit/view_controller.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/presentation_observer.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/window.h"

struct UIViewControllerMethods {
    using Appearance = UIViewController::Appearance;
    static UIViewController* vc(objc::Object* self) { return static_cast<UIViewController*>(self); }

    static objc::Ref<> init(objc::Object* self, objc::SEL) { return objc::Ref<>(self); }

    static void loadView(objc::Object* self, objc::SEL) {
        vc(self)->setView(UIView::make(UIScreen::mainScreen()->bounds()));
    }
    static objc::Ref<UIView> view(objc::Object* self, objc::SEL) {
        if (!vc(self)->view_) {
            objc::send<void>(self, "loadView");
            if (!vc(self)->view_)
                objc::raise("NSInternalInconsistencyException", "loadView did not set a view");
            objc::send<void>(self, "viewDidLoad");
        }
        return vc(self)->view_;
    }
    static void setView(objc::Object* self, objc::SEL, UIView* view) {
        if (auto& old = vc(self)->view_) old->setViewController(nullptr);
        vc(self)->view_ = view;
        if (view) view->setViewController(vc(self));
    }
    static bool isViewLoaded(objc::Object* self, objc::SEL) { return vc(self)->view_; }
    static objc::Ref<UIView> viewIfLoaded(objc::Object* self, objc::SEL) { return vc(self)->view_; }

    static void nothing(objc::Object*, objc::SEL) {}
    static void nothingAnimated(objc::Object*, objc::SEL, bool) {}
    static void nothingWith(objc::Object*, objc::SEL, objc::Object*) {}
    static void nothingForSize(objc::Object*, objc::SEL, CGSize, objc::Object*) {}
    static void nothingBeforeRotating(objc::Object*, objc::SEL, long, double) {}
    static void nothingAfterRotating(objc::Object*, objc::SEL, long) {}

    static objc::Ref<UIResponder> nextResponder(objc::Object* self, objc::SEL) {
        if (auto& view = vc(self)->view_)
            if (auto superview = view->superview()) return superview;
        if (auto parent = vc(self)->parent_.lock()) return parent;
        return vc(self)->presenting_.lock();
    }

    static objc::Ref<UITraitCollection> traitCollection(objc::Object* self, objc::SEL) {
        if (auto& view = vc(self)->view_) return view->traitCollection();
        if (vc(self)->overrideStyle_)
            return UITraitCollection::make(static_cast<UIUserInterfaceStyle>(vc(self)->overrideStyle_));
        return UITraitCollection::current();
    }

    // ---- containment

    static objc::Ref<UIViewController> parent(objc::Object* self, objc::SEL) {
        return vc(self)->parent_.lock();
    }
    static objc::Ref<UINavigationController> navigationController(objc::Object* self, objc::SEL) {
        for (auto at = vc(self)->parent_.lock(); at; at = at->parent_.lock())
            if (auto nav = objc::cast<UINavigationController>(at)) return nav;
        return nullptr;
    }
    static objc::Ref<NSArray> children(objc::Object* self, objc::SEL) {
        return NSArray::make({vc(self)->children_.begin(), vc(self)->children_.end()});
    }
    static void addChild(objc::Object* self, objc::SEL, UIViewController* child) {
        if (!child || child->parent_.lock().get() == self) return;
        objc::Ref<UIViewController> keep(child);
        child->removeFromParentViewController();
        objc::send<void(objc::id)>(child, "willMoveToParentViewController:", self);
        vc(self)->children_.push_back(keep);
        child->parent_ = vc(self);
    }
    static void removeFromParent(objc::Object* self, objc::SEL) {
        auto parent = vc(self)->parent_.lock();
        if (!parent) return;
        objc::Ref<UIViewController> keep(vc(self));
        auto& list = parent->children_;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
        vc(self)->parent_ = nullptr;
        objc::send<void(objc::id)>(self, "didMoveToParentViewController:", nullptr);
    }

    // ---- appearance

    static bool showsChild(UIViewController* self, UIViewController* child) {
        return self->view_ && child->view_ && child->view_->isDescendantOfView(self->view_);
    }
    static void beginAppearance(objc::Object* self, objc::SEL, bool appearing, bool animated) {
        UIViewController* c = vc(self);
        Appearance target = appearing ? Appearance::appearing : Appearance::disappearing;
        bool already =
            appearing
                ? (c->appearance_ == Appearance::appeared || c->appearance_ == Appearance::appearing)
                : (c->appearance_ == Appearance::disappeared || c->appearance_ == Appearance::disappearing);
        if (already) return;
        c->view();
        c->appearance_ = target;
        c->appearanceAnimated_ = animated;
        objc::send<void>(self, appearing ? "viewWillAppear:" : "viewWillDisappear:", animated);
        for (auto children = c->children_; const auto& child : children)
            if (showsChild(c, child)) child->beginAppearanceTransition(appearing, animated);
    }
    static void endAppearance(objc::Object* self, objc::SEL) {
        UIViewController* c = vc(self);
        bool appearing = c->appearance_ == Appearance::appearing;
        if (!appearing && c->appearance_ != Appearance::disappearing) return;
        c->appearance_ = appearing ? Appearance::appeared : Appearance::disappeared;
        objc::send<void>(self, appearing ? "viewDidAppear:" : "viewDidDisappear:", c->appearanceAnimated_);
        for (auto children = c->children_; const auto& child : children) child->endAppearanceTransition();
    }

    // ---- presentation

    static bool covers(const UIViewController* presented) {
        return presented->modalStyle_ == static_cast<long>(UIModalPresentationStyle::fullScreen);
    }
    // A child presents through the root of its hierarchy (say, the navigation controller holding it), as the
    // platform does when no controller in between defines a presentation context.
    static void present(objc::Object* self, objc::SEL, UIViewController* presented, bool animated,
                        NSBlock* completion) {
        objc::Ref<UIViewController> root(vc(self));
        while (auto parent = root->parent_.lock()) root = parent;
        UIViewController* presenter = root.get();
        if (!presented || presenter->presented_ || presented->presenting_.lock()) return;
        presenter->presented_ = presented;
        presented->presenting_ = presenter;
        bool hidesPresenter = covers(presented) && presenter->isVisible();
        auto window = presenter->view_ ? presenter->view_->window() : nullptr;
        // Off screen nothing appears; the presented controller waits with its view unloaded.
        auto view = window ? presented->view() : nullptr;
        if (hidesPresenter) presenter->beginAppearanceTransition(false, animated);
        if (window) {
            view->setFrame(window->bounds());
            presented->beginAppearanceTransition(true, animated);
            window->addSubview(view);
        }
        if (hidesPresenter) presenter->endAppearanceTransition();
        if (window) {
            presented->endAppearanceTransition();
            uikit::notePresentation(presented);
        }
        invokeBlock(completion);
    }
    static void dismiss(objc::Object* self, objc::SEL, bool animated, NSBlock* completion) {
        objc::Ref<UIViewController> presenter(vc(self));
        // A child's presentation is its container's, as present: gives it there.
        while (!presenter->presented_ && presenter->parent_.lock()) presenter = presenter->parent_.lock();
        if (!presenter->presented_) presenter = presenter->presenting_.lock();
        if (!presenter) return;
        objc::Ref<UIViewController> presented = presenter->presented_;
        if (presented->presented_) presented->dismiss(false);
        bool reveals = covers(presented) && presenter->view_ && presenter->view_->window();
        bool shown = presented->isVisible();
        if (shown) presented->beginAppearanceTransition(false, animated);
        if (reveals) presenter->beginAppearanceTransition(true, animated);
        if (presented->view_) presented->view_->removeFromSuperview();
        presenter->presented_ = nullptr;
        presented->presenting_ = nullptr;
        if (shown) presented->endAppearanceTransition();
        if (reveals) presenter->endAppearanceTransition();
        invokeBlock(completion);
    }
    // A child answers its container's presentation, which is the one it made.
    static objc::Ref<UIViewController> presented(objc::Object* self, objc::SEL) {
        for (objc::Ref<UIViewController> c(vc(self)); c; c = c->parent_.lock())
            if (c->presented_) return c->presented_;
        return nullptr;
    }
    static objc::Ref<UIViewController> presenting(objc::Object* self, objc::SEL) {
        return vc(self)->presenting_.lock();
    }

    // ---- safe area and editing

    static void setAdditionalSafeAreaInsets(objc::Object* self, objc::SEL, UIEdgeInsets insets) {
        vc(self)->additionalSafeAreaInsets_ = insets;
        if (auto& view = vc(self)->view_) view->setNeedsLayout();
    }

    static void setEditingAnimated(objc::Object* self, objc::SEL, bool editing, bool) {
        vc(self)->editing_ = editing;
        if (auto item = objc::cast<UIBarButtonItem>(vc(self)->editButtonItem_)) showEditing(item, editing);
    }
    static void setEditing(objc::Object* self, objc::SEL, bool editing) {
        vc(self)->setEditing(editing, false);
    }
    static void showEditing(UIBarButtonItem* item, bool editing) {
        item->setTitle(editing ? "Done" : "Edit");
        objc::send<void>(
            item, "setStyle:",
            static_cast<long>(editing ? UIBarButtonItemStyle::done : UIBarButtonItemStyle::plain));
    }
    static objc::Ref<UIBarButtonItem> editButtonItem(objc::Object* self, objc::SEL) {
        if (auto kept = objc::cast<UIBarButtonItem>(vc(self)->editButtonItem_)) return kept;
        auto item = UIBarButtonItem::make("", self, objc::sel("_toggleEditing:"));
        showEditing(item, vc(self)->editing_);
        vc(self)->editButtonItem_ = item;
        return item;
    }
    static void toggleEditing(objc::Object* self, objc::SEL, objc::Object*) {
        vc(self)->setEditing(!vc(self)->isEditing(), true);
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UIViewController> b("UIViewController", UIResponder::staticClass());
        addAccessors<&UIViewController::title_>(b, "title", "setTitle:");
        addAccessors<&UIViewController::modalStyle_>(b, "modalPresentationStyle",
                                                     "setModalPresentationStyle:");
        addAccessors<&UIViewController::overrideStyle_>(b, "overrideUserInterfaceStyle",
                                                        "setOverrideUserInterfaceStyle:");
        b.method("additionalSafeAreaInsets",
                 uikit::Accessor<&UIViewController::additionalSafeAreaInsets_>::get)
            .method("setAdditionalSafeAreaInsets:", setAdditionalSafeAreaInsets)
            .method("isEditing", uikit::Accessor<&UIViewController::editing_>::get)
            .method("setEditing:", setEditing)
            .method("setEditing:animated:", setEditingAnimated)
            .method("editButtonItem", editButtonItem)
            .method("_toggleEditing:", toggleEditing);
        return b.method("init", init)
            .method("loadView", loadView)
            .method("view", view)
            .method("setView:", setView)
            .method("isViewLoaded", isViewLoaded)
            .method("viewIfLoaded", viewIfLoaded)
            .method("viewDidLoad", nothing)
            .method("viewWillAppear:", nothingAnimated)
            .method("viewDidAppear:", nothingAnimated)
            .method("viewWillDisappear:", nothingAnimated)
            .method("viewDidDisappear:", nothingAnimated)
            .method("viewWillLayoutSubviews", nothing)
            .method("viewDidLayoutSubviews", nothing)
            .method("viewWillTransitionToSize:withTransitionCoordinator:", nothingForSize)
            .method("willRotateToInterfaceOrientation:duration:", nothingBeforeRotating)
            .method("didRotateFromInterfaceOrientation:", nothingAfterRotating)
            .method("traitCollectionDidChange:", nothingWith)
            .method("didReceiveMemoryWarning", nothing)
            .method("willMoveToParentViewController:", nothingWith)
            .method("didMoveToParentViewController:", nothingWith)
            .method("nextResponder", nextResponder)
            .method("traitCollection", traitCollection)
            .method("parentViewController", parent)
            .method("navigationController", navigationController)
            .method("childViewControllers", children)
            .method("addChildViewController:", addChild)
            .method("removeFromParentViewController", removeFromParent)
            .method("beginAppearanceTransition:animated:", beginAppearance)
            .method("endAppearanceTransition", endAppearance)
            .method("presentViewController:animated:completion:", present)
            .method("dismissViewControllerAnimated:completion:", dismiss)
            .method("presentedViewController", presented)
            .method("presentingViewController", presenting)
            .get();
    }
};

objc::Class UIViewController::staticClass() {
    static const objc::Class cls = UIViewControllerMethods::define();
    return cls;
}

objc::Ref<UIViewController> UIViewController::make(objc::Class cls) {
    auto controller = objc::cast<UIViewController>(cls->createInstance());
    if (!controller) throw std::logic_error(cls->name() + " is not a view controller class");
    objc::send<objc::Ref<>>(controller.get(), "init");
    return controller;
}

UIViewController::~UIViewController() = default;

std::string UIViewController::title() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "title").get()).value_or("");
}
void UIViewController::setTitle(std::string_view title) {
    objc::send<void(objc::id)>(this, "setTitle:", NSString::make(title).get());
}
objc::Ref<UIBarButtonItem> UIViewController::editButtonItem() const {
    return objc::send<objc::Ref<UIBarButtonItem>>(this, "editButtonItem");
}

UIEdgeInsets UIViewController::safeAreaInsetsAdded() const {
    UIEdgeInsets added = additionalSafeAreaInsets();
    if (auto parent = parent_.lock()) {
        UIEdgeInsets covered = parent->insetsCoveringChild();
        added = {added.top + covered.top, added.left + covered.left, added.bottom + covered.bottom,
                 added.right + covered.right};
    }
    return added;
}

objc::Ref<UINavigationController> UIViewController::navigationController() const {
    return objc::send<objc::Ref<UINavigationController>>(this, "navigationController");
}
