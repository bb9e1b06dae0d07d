#pragma once
// One target-action pair of a gesture recogniser, as its private "_targets" list hands it out: the target
// (held weakly, as the recogniser holds it) and the action.
#include "platform/objc/runtime.h"

class UIGestureRecognizerTarget : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UIGestureRecognizerTarget> make(const objc::WeakRef<objc::Object>& target,
                                                     objc::SEL action);

    objc::Ref<> target() const { return target_.lock(); }
    objc::SEL action() const { return action_; }

private:
    objc::WeakRef<objc::Object> target_;
    objc::SEL action_ = nullptr;
};
