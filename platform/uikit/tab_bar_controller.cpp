#include "platform/uikit/tab_bar_controller.h"

#include <algorithm>

#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/screen.h"

struct UITabBarControllerMethods {
    static UITabBarController* tabs(objc::Object* self) { return static_cast<UITabBarController*>(self); }

    static std::vector<objc::Ref<UITabBarItem>> items(UITabBarController* t) {
        std::vector<objc::Ref<UITabBarItem>> all;
        for (const auto& tab : t->tabs_) all.push_back(tabBarItemOf(tab.get()));
        return all;
    }

    static void show(UITabBarController* t, UIViewController* child) {
        auto view = child->view();
        view->setFrame(t->view()->bounds());
        t->view()->insertSubview(view, 0);  // behind the bar
    }

    static void loadView(objc::Object* self, objc::SEL) {
        UITabBarController* t = tabs(self);
        t->setView(UIView::make(UIScreen::mainScreen()->bounds(), containerClass()).get());
        t->tabBar_ = objc::cast<UITabBar>(UIView::make({}, UITabBar::staticClass()));
        t->tabBar_->setBackgroundColor(UIColor::white(0.97));
        t->view()->addSubview(t->tabBar_);
        t->tabBar_->showItems(items(t), t->selected_, t);
        if (auto selected = t->selectedViewController()) show(t, selected.get());
    }

    static objc::Ref<> tabBar(objc::Object* self, objc::SEL) {
        tabs(self)->view();
        return tabs(self)->tabBar_;
    }
    static long selectedIndex(objc::Object* self, objc::SEL) { return tabs(self)->selected_; }
    static objc::Ref<> selectedViewController(objc::Object* self, objc::SEL) {
        UITabBarController* t = tabs(self);
        if (t->selected_ < 0 || t->selected_ >= static_cast<long>(t->tabs_.size())) return nullptr;
        return t->tabs_[static_cast<std::size_t>(t->selected_)];
    }

    static void setSelectedIndex(objc::Object* self, objc::SEL, long index) {
        UITabBarController* t = tabs(self);
        if (index < 0 || index >= static_cast<long>(t->tabs_.size()) || index == t->selected_) return;
        auto from = t->selectedViewController();
        auto to = t->tabs_[static_cast<std::size_t>(index)];
        const bool onScreen = t->isVisible();
        if (onScreen) {
            from->beginAppearanceTransition(false, false);
            to->beginAppearanceTransition(true, false);
        }
        t->selected_ = index;
        if (t->isViewLoaded()) {
            if (from->isViewLoaded()) from->view()->removeFromSuperview();
            show(t, to.get());
            t->tabBar_->showItems(items(t), index, t);
            t->view()->setNeedsLayout();
        }
        if (onScreen) {
            from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
    }

    // The container lays out the bar along the bottom, over the home indicator's strip.
    static void layoutContainer(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(containerClass(), self, cmd);
        auto* container = static_cast<UIView*>(self);
        auto t = objc::cast<UITabBarController>(container->viewController());
        if (!t || !t->tabBar_) return;
        CGSize size = container->bounds().size;
        double bottom = container->safeAreaInsets().bottom;
        t->tabBar_->setFrame(
            {{0, size.height - bottom - UITabBar::kHeight}, {size.width, UITabBar::kHeight + bottom}});
        container->bringSubviewToFront(t->tabBar_.get());
    }
    static objc::Class containerClass() {
        static const objc::Class cls =
            // Named apart from the bar: a view named like the bar is read as part of it, not as a screen.
            objc::ClassBuilder<UIView>("UITabContainerView", UIView::staticClass())
                .method("layoutSubviews", layoutContainer)
                .get();
        return cls;
    }

    static objc::Class define() {
        return objc::ClassBuilder<UITabBarController>("UITabBarController", UIViewController::staticClass())
            .method("loadView", loadView)
            .method("tabBar", tabBar)
            .method("selectedIndex", selectedIndex)
            .method("setSelectedIndex:", setSelectedIndex)
            .method("selectedViewController", selectedViewController)
            .get();
    }
};

objc::Class UITabBarController::staticClass() {
    static const objc::Class cls = UITabBarControllerMethods::define();
    return cls;
}

objc::Ref<UITabBarController> UITabBarController::make(objc::Class cls) {
    return objc::cast<UITabBarController>(UIViewController::make(cls));
}

void UITabBarController::setViewControllers(const std::vector<objc::Ref<UIViewController>>& controllers) {
    for (const auto& old : tabs_) {
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        old->removeFromParentViewController();
    }
    tabs_ = controllers;
    selected_ = 0;
    for (const auto& tab : tabs_) {
        addChildViewController(tab.get());
        objc::send<void(objc::id)>(tab.get(), "didMoveToParentViewController:", this);
    }
    if (!isViewLoaded()) return;
    if (auto selected = selectedViewController()) UITabBarControllerMethods::show(this, selected.get());
    tabBar_->showItems(UITabBarControllerMethods::items(this), selected_, this);
    view()->setNeedsLayout();
}

bool UITabBarController::showsTabBar() const {
    auto selected = selectedViewController();
    auto* navigation = objc::cast<UINavigationController>(selected.get());
    return !navigation || navigation->viewControllers().size() <= 1;
}

UIEdgeInsets UITabBarController::insetsCoveringChild() const {
    return {0, 0, showsTabBar() ? UITabBar::kHeight : 0, 0};
}

namespace {
[[maybe_unused]] const objc::Class registered = UITabBarController::staticClass();
}  // namespace
