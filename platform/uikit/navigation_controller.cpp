/*
 * Implements the navigation controller's methods as static functions bound to selectors in one
 * class definition. A vector of strong references holds the stack, and its last element is the one
 * shown. Pushes and pops change the vector and hand the outgoing and incoming top to swap, which
 * runs their appearance calls while the controller is visible and trades their views once its view
 * has loaded. The interactive pop moves the top view by hand, and every push or pop calls it off
 * first, so the stack never changes while it runs.
 */
#include "platform/uikit/navigation_controller.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/navigation_transition.h"
#include "platform/uikit/view.h"

struct UINavigationControllerMethods {
    static UINavigationController* nav(objc::Object* self) { return static_cast<UINavigationController*>(self); }

    static objc::Ref<> initWithRoot(objc::Object* self, objc::SEL, UIViewController* root) {
        objc::Ref<> me = objc::sendSuper<objc::Ref<>>(UINavigationController::staticClass(), self, objc::sel("init"));
        if (root) push(self, objc::sel("pushViewController:animated:"), root, false);
        return me;
    }

    // Frames the controller's view to the container's whole bounds; index 0 puts it under every
    // other subview.
    static void show(UINavigationController* n, UIViewController* controller) {
        auto view = controller->view();
        view->setFrame(n->view()->bounds());
        n->view()->insertSubview(view, 0);  // behind the bars
    }
    // Only the top controller's view is added; lower views load when they are shown. The back
    // swipe is a left-edge pan whose target and delegate are the same transition object, which the
    // controller also keeps in popTransition_.
    static void loadView(objc::Object* self, objc::SEL) {
        UINavigationController* n = nav(self);
        n->setView(UINavigationController::makeContainerView());
        if (!n->stack_.empty()) show(n, n->stack_.back());
        auto transition = uikit::NavigationInteractiveTransition::make(n);
        n->popRecognizer_ =
            UIScreenEdgePanGestureRecognizer::make(transition, uikit::NavigationInteractiveTransition::action());
        n->popRecognizer_->setEdges(UIRectEdgeLeft);
        n->popRecognizer_->setDelegate(transition);
        n->popTransition_ = transition;
        n->view()->addGestureRecognizer(n->popRecognizer_);
    }
    static objc::Ref<UIGestureRecognizer> popRecognizer(objc::Object* self, objc::SEL) {
        return nav(self)->popRecognizer_;
    }

    // Swaps the shown controller from `from` to `to`, with the life cycle when the stack is on screen.
    static void swap(UINavigationController* n, UIViewController* from, UIViewController* to, bool animated) {
        // Appearance calls run only while visible, and they bracket the view swap: both begins
        // come before it, both ends after.
        bool onScreen = n->isVisible();
        if (onScreen) {
            from->beginAppearanceTransition(false, animated);
            to->beginAppearanceTransition(true, animated);
        }
        if (n->isViewLoaded()) {
            // Checking isViewLoaded first keeps view() from loading a view only to remove it.
            if (auto view = from->isViewLoaded() ? from->view() : nullptr) view->removeFromSuperview();
            show(n, to);
        }
        if (onScreen) {
            from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
    }

    static void push(objc::Object* self, objc::SEL, UIViewController* controller, bool animated) {
        auto& stack = nav(self)->stack_;
        // Calls off a running interactive pop before the stack changes. Duplicates are found by
        // comparing references.
        if (nav(self)->leaving_) nav(self)->endInteractivePop(false);
        if (!controller) objc::raise("NSInvalidArgumentException", "cannot push a nil view controller");
        if (std::find(stack.begin(), stack.end(), objc::Ref<UIViewController>(controller)) != stack.end())
            objc::raise("NSInvalidArgumentException", "pushing the same view controller instance more than once");
        nav(self)->addChildViewController(controller);
        if (nav(self)->isViewLoaded()) controller->view();  // loaded before the outgoing one hears of it
        stack.emplace_back(controller);
        // The first controller has nothing to swap with, so it is only shown and gets no
        // appearance calls. Example: pushing B onto [A] gives [A, B] and swap(A, B).
        if (stack.size() == 1) {
            if (nav(self)->isViewLoaded()) show(nav(self), controller);
        } else {
            swap(nav(self), stack[stack.size() - 2], controller, animated);
        }
        objc::send<void(objc::id)>(controller, "didMoveToParentViewController:", self);
    }

    // Takes everything above `keep` off the stack; only the top and `keep` see the change.
    static std::vector<objc::Ref<UIViewController>> popTo(UINavigationController* n, std::size_t keep, bool animated) {
        auto& stack = n->stack_;
        if (n->leaving_) n->endInteractivePop(false);
        // Returns an empty list and changes nothing when nothing sits above keep or keep is past
        // the end.
        if (keep + 1 >= stack.size()) return {};
        std::vector<objc::Ref<UIViewController>> popped(stack.begin() + static_cast<std::ptrdiff_t>(keep) + 1,
                                                        stack.end());
        // Example: [A, B, C, D] with keep 1 pops [C, D]. Both hear willMove, the stack is cut to
        // [A, B], swap(D, B) runs, then C and D leave the parent; C gets no appearance calls.
        for (const auto& c : popped) objc::send<void(objc::id)>(c.get(), "willMoveToParentViewController:", nullptr);
        auto top = stack.back();
        stack.resize(keep + 1);
        swap(n, top, stack.back(), animated);
        for (const auto& c : popped) c->removeFromParentViewController();
        return popped;
    }
    static objc::Ref<UIViewController> pop(objc::Object* self, objc::SEL, bool animated) {
        auto& stack = nav(self)->stack_;
        // With two or more controllers keep is the index below the top, so popTo returns exactly
        // one controller, the old top.
        if (stack.size() < 2) return nullptr;
        return popTo(nav(self), stack.size() - 2, animated).back();
    }
    static objc::Ref<NSArray> popToRoot(objc::Object* self, objc::SEL, bool animated) {
        auto popped = popTo(nav(self), 0, animated);
        return NSArray::make({popped.begin(), popped.end()});
    }
    static objc::Ref<NSArray> popToController(objc::Object* self, objc::SEL, UIViewController* target, bool animated) {
        auto& stack = nav(self)->stack_;
        // The index stays valid because popTo only calls off a running pop, which leaves the stack
        // as it is. Naming the top pops nothing and returns an empty array.
        auto found = std::find(stack.begin(), stack.end(), objc::Ref<UIViewController>(target));
        if (found == stack.end()) objc::raise("NSInvalidArgumentException", "the view controller is not on the stack");
        auto popped = popTo(nav(self), static_cast<std::size_t>(found - stack.begin()), animated);
        return NSArray::make({popped.begin(), popped.end()});
    }

    static objc::Ref<UIViewController> top(objc::Object* self, objc::SEL) {
        auto& stack = nav(self)->stack_;
        return stack.empty() ? nullptr : stack.back();
    }
    static objc::Ref<UIViewController> visible(objc::Object* self, objc::SEL) {
        auto shown = nav(self)->topViewController();
        if (auto presented = nav(self)->presentedViewController()) shown = presented;
        return shown;
    }
    static objc::Ref<NSArray> viewControllers(objc::Object* self, objc::SEL) {
        return NSArray::make({nav(self)->stack_.begin(), nav(self)->stack_.end()});
    }

    // As a gesture delegate the controller answers as the platform's defaults do: begin, alone, waiting for
    // nobody and holding nobody up.
    static bool shouldBegin(objc::Object*, objc::SEL, objc::Object*) { return true; }
    static bool never(objc::Object*, objc::SEL, objc::Object*, objc::Object*) { return false; }

    static objc::Class define() {
        return objc::ClassBuilder<UINavigationController>("UINavigationController", UIViewController::staticClass())
            .method("gestureRecognizerShouldBegin:", shouldBegin)
            .method("gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:", never)
            .method("gestureRecognizer:shouldBeRequiredToFailByGestureRecognizer:", never)
            .method("gestureRecognizer:shouldRequireFailureOfGestureRecognizer:", never)
            .method("initWithRootViewController:", initWithRoot)
            .method("loadView", loadView)
            .method("pushViewController:animated:", push)
            .method("popViewControllerAnimated:", pop)
            .method("popToRootViewControllerAnimated:", popToRoot)
            .method("popToViewController:animated:", popToController)
            .method("topViewController", top)
            .method("visibleViewController", visible)
            .method("viewControllers", viewControllers)
            .method("interactivePopGestureRecognizer", popRecognizer)
            .get();
    }
};

objc::Class UINavigationController::staticClass() {
    static const objc::Class cls = UINavigationControllerMethods::define();
    return cls;
}

objc::Ref<UINavigationController> UINavigationController::make(UIViewController* root, objc::Class cls) {
    // cls may be any class; one whose instances aren't navigation controllers fails with
    // logic_error. The init's return value is ignored and the instance made here is returned.
    auto nav = objc::cast<UINavigationController>(cls->createInstance());
    if (!nav) throw std::logic_error(cls->name() + " is not a navigation controller class");
    objc::send<objc::Ref<>(objc::id)>(nav.get(), "initWithRootViewController:", root);
    return nav;
}

bool UINavigationController::beginInteractivePop() {
    if (leaving_ || stack_.size() < 2 || !isVisible()) return false;
    leaving_ = stack_.back();
    auto& below = stack_[stack_.size() - 2];
    // The view below is loaded, sized to the bounds and put under the top view, which stays in
    // place until updates move it.
    auto belowView = below->view();
    belowView->setFrame(view()->bounds());
    view()->insertSubview(belowView, 0);
    leaving_->beginAppearanceTransition(false, true);
    below->beginAppearanceTransition(true, true);
    return true;
}

void UINavigationController::updateInteractivePop(double progress) {
    if (!leaving_) return;
    CGRect frame = view()->bounds();
    // Example: width 390 and progress 0.5 give x 195; 1.4 clamps to 390 and -0.2 to 0.
    frame.origin.x = std::clamp(progress, 0.0, 1.0) * frame.size.width;
    leaving_->view()->setFrame(frame);
}

void UINavigationController::endInteractivePop(bool completes) {
    if (!leaving_) return;
    // Both are held before leaving_ is cleared, so a push or pop made from an appearance callback
    // finds no pop running and doesn't end this one again. The controller below is still at size-2
    // because pushes and pops end a running pop first.
    objc::Ref<UIViewController> top = leaving_, below = stack_[stack_.size() - 2];
    leaving_ = nullptr;
    if (completes) {
        objc::send<void(objc::id)>(top.get(), "willMoveToParentViewController:", nullptr);
        stack_.pop_back();
        // Resetting the frame keeps the view from coming back offset if it is shown again; the
        // view below already sits in the container.
        top->view()->removeFromSuperview();
        top->view()->setFrame(view()->bounds());
    } else {
        // Called off: each screen turns back, as on the platform, and hears of it.
        top->view()->setFrame(view()->bounds());
        // The begin calls reverse, so each screen ends with the direction it finally took.
        below->view()->removeFromSuperview();
        top->beginAppearanceTransition(true, true);
        below->beginAppearanceTransition(false, true);
    }
    top->endAppearanceTransition();
    below->endAppearanceTransition();
    // Only a completed pop leaves the parent, and only after both appearances have ended.
    if (completes) top->removeFromParentViewController();
}
