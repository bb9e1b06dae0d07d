#pragma once
// Long presses: fingers held still for a minimum time; continuous from then until they lift.
#include "platform/uikit/gesture_recognizer.h"

class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    static objc::Class staticClass();
    static objc::Ref<UILongPressGestureRecognizer> make(objc::Object* target, objc::SEL action);

    double minimumPressDuration() const { return objc::send<double>(this, "minimumPressDuration"); }
    void setMinimumPressDuration(double d) { objc::send<void>(this, "setMinimumPressDuration:", d); }
    double allowableMovement() const { return objc::send<double>(this, "allowableMovement"); }
    void setAllowableMovement(double d) { objc::send<void>(this, "setAllowableMovement:", d); }

private:
    friend struct UILongPressGestureRecognizerMethods;
    double minimumPressDuration_ = 0.5, allowableMovement_ = 10;
    unsigned long touchesRequired_ = 1;
    CGPoint start_;
    unsigned long generation_ = 0;  // tells a stale press timer from a live one
};
