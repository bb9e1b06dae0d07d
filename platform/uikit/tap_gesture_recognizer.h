#pragma once
// Taps: a number of taps with a number of fingers, each tap short and still. Between taps it waits
// a moment for the next one, then fails.
#include "platform/uikit/gesture_recognizer.h"

class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    static objc::Class staticClass();
    static objc::Ref<UITapGestureRecognizer> make(objc::Object* target, objc::SEL action);

    // How long it waits for the next tap, and how far a finger may wander.
    static constexpr double kTapInterval = 0.35;
    static constexpr double kAllowableMovement = 10;

    unsigned long numberOfTapsRequired() const {
        return objc::send<unsigned long>(this, "numberOfTapsRequired");
    }
    void setNumberOfTapsRequired(unsigned long n) { objc::send<void>(this, "setNumberOfTapsRequired:", n); }
    unsigned long numberOfTouchesRequired() const {
        return objc::send<unsigned long>(this, "numberOfTouchesRequired");
    }
    void setNumberOfTouchesRequired(unsigned long n) {
        objc::send<void>(this, "setNumberOfTouchesRequired:", n);
    }

private:
    friend struct UITapGestureRecognizerMethods;
    unsigned long tapsRequired_ = 1, touchesRequired_ = 1;
    unsigned long taps_ = 0, fingersThisTap_ = 0;
    CGPoint tapStart_;
    unsigned long generation_ = 0;  // tells a stale "no next tap" timer from a live one
};
