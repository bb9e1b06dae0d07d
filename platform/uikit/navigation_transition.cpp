#include "platform/uikit/navigation_transition.h"

#include "platform/uikit/navigation_controller.h"

namespace uikit {

struct NavigationInteractiveTransitionMethods {
    static objc::Ref<UINavigationController> navigation(objc::Object* self) {
        return static_cast<NavigationInteractiveTransition*>(self)->navigation_.lock();
    }

    static void handle(objc::Object* self, objc::SEL, UIPanGestureRecognizer* pan) {
        auto nav = navigation(self);
        if (!nav || !pan) return;
        double width = nav->view()->bounds().size.width;
        double progress = width > 0 ? pan->translationInView(nav->view()).x / width : 0;
        switch (pan->state()) {
            case UIGestureRecognizerState::began:
                nav->beginInteractivePop();
                [[fallthrough]];
            case UIGestureRecognizerState::changed:
                nav->updateInteractivePop(progress);
                break;
            case UIGestureRecognizerState::ended: {
                double velocity = pan->velocityInView(nav->view()).x;
                bool completes = velocity > NavigationInteractiveTransition::kFlickVelocity ||
                                 (progress > 0.5 && velocity >= 0);
                nav->endInteractivePop(completes);
                break;
            }
            case UIGestureRecognizerState::cancelled:
            case UIGestureRecognizerState::failed:
                nav->endInteractivePop(false);
                break;
            case UIGestureRecognizerState::possible:
                break;
        }
    }
    static bool shouldBegin(objc::Object* self, objc::SEL, objc::Object*) {
        auto nav = navigation(self);
        return nav && nav->viewControllers().size() > 1 && !nav->isPoppingInteractively();
    }
};

objc::Class NavigationInteractiveTransition::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NavigationInteractiveTransition>("_UINavigationInteractiveTransition",
                                                            objc::rootClass())
            .method("handleNavigationTransition:", NavigationInteractiveTransitionMethods::handle)
            .method("gestureRecognizerShouldBegin:", NavigationInteractiveTransitionMethods::shouldBegin)
            .get();
    return cls;
}

objc::Ref<NavigationInteractiveTransition> NavigationInteractiveTransition::make(
    UINavigationController* navigation) {
    auto transition = objc::cast<NavigationInteractiveTransition>(staticClass()->createInstance());
    transition->navigation_ = navigation;
    return transition;
}

objc::SEL NavigationInteractiveTransition::action() {
    return objc::sel("handleNavigationTransition:");
}

namespace {
[[maybe_unused]] const objc::Class registered = NavigationInteractiveTransition::staticClass();
}  // namespace

}  // namespace uikit
