#pragma once
// What the navigation controller's edge-swipe recogniser drives: its target, with the platform's action
// "handleNavigationTransition:", and its delegate, which lets it begin only when there is a screen to go back
// to. Any pan aimed at it with that action drives the same back transition.
#include "platform/objc/runtime.h"

class UINavigationController;

namespace uikit {

class NavigationInteractiveTransition : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NavigationInteractiveTransition> make(UINavigationController* navigation);
    static objc::SEL action();

    // A release faster than this (points per second, rightwards) goes back whatever the distance; otherwise
    // more than half the width does, unless the finger was moving back.
    static constexpr double kFlickVelocity = 300;

private:
    friend struct NavigationInteractiveTransitionMethods;
    objc::WeakRef<UINavigationController> navigation_;
};

}  // namespace uikit
