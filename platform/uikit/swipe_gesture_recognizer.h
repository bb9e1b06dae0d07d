#pragma once
// Swipes: a quick straight drag in one of the allowed directions, recognised when the fingers lift.
#include "platform/uikit/gesture_recognizer.h"

enum UISwipeGestureRecognizerDirection : unsigned long {
    UISwipeGestureRecognizerDirectionRight = 1,
    UISwipeGestureRecognizerDirectionLeft = 2,
    UISwipeGestureRecognizerDirectionUp = 4,
    UISwipeGestureRecognizerDirectionDown = 8,
};

class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    static objc::Class staticClass();
    static objc::Ref<UISwipeGestureRecognizer> make(objc::Object* target, objc::SEL action);

    // The travel a swipe needs along its direction; sideways it may drift up to half of its travel.
    static constexpr double kMinimumDistance = 50;

    unsigned long direction() const { return objc::send<unsigned long>(this, "direction"); }
    void setDirection(unsigned long direction) { objc::send<void>(this, "setDirection:", direction); }

private:
    friend struct UISwipeGestureRecognizerMethods;
    unsigned long direction_ = UISwipeGestureRecognizerDirectionRight, touchesRequired_ = 1;
    CGPoint start_;
};
