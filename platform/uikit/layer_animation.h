#pragma once
// Layer animations: nothing moves, but an animation added to a layer stays there for its duration (times its
// repeat count) on the platform clock, then leaves (unless told to stay) and tells its delegate
// animationDidStop:finished:, with NO when it was removed or replaced before its time. One that repeats for
// ever (an infinite repeat count) stays until it is removed.
#include <string>
#include <string_view>

#include "platform/foundation/nsstring.h"
#include "platform/objc/runtime.h"

class CALayer;

class CAAnimation : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<CAAnimation> make(objc::Class cls = staticClass());

    // A duration of zero means the platform's default of a quarter second.
    double duration() const { return objc::send<double>(this, "duration"); }
    void setDuration(double d) { objc::send<void>(this, "setDuration:", d); }
    bool isRemovedOnCompletion() const { return objc::send<bool>(this, "isRemovedOnCompletion"); }
    void setRemovedOnCompletion(bool r) { objc::send<void>(this, "setRemovedOnCompletion:", r); }
    // 0 plays once; infinity repeats for ever.
    float repeatCount() const { return objc::send<float>(this, "repeatCount"); }
    void setRepeatCount(float r) { objc::send<void>(this, "setRepeatCount:", r); }
    // Each repeat goes on from where the last ended.
    bool isCumulative() const { return objc::send<bool>(this, "isCumulative"); }
    void setCumulative(bool c) { objc::send<void>(this, "setCumulative:", c); }
    // "removed", "forwards", "backwards" or "both".
    std::string fillMode() const;
    void setFillMode(std::string_view mode);
    // Held strongly, as the platform does: the animation keeps its delegate alive until it ends.
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* d) { objc::send<void(objc::id)>(this, "setDelegate:", d); }

    // The layer calls this when the animation is added under `key`; the end is scheduled on the clock.
    void didStart(CALayer* layer, std::string_view key);

private:
    friend struct CAAnimationMethods;
    double duration_ = 0;
    float repeatCount_ = 0;
    bool removedOnCompletion_ = true, cumulative_ = false;
    objc::Ref<NSString> fillMode_ = NSString::make("removed");
    objc::Ref<> delegate_;
};

class CABasicAnimation : public CAAnimation {
public:
    static objc::Class staticClass();
    // animationWithKeyPath:
    static objc::Ref<CABasicAnimation> make(std::string_view keyPath);

    std::string keyPath() const;
    objc::Ref<> fromValue() const { return objc::send<objc::Ref<>>(this, "fromValue"); }
    void setFromValue(objc::Object* v) { objc::send<void(objc::id)>(this, "setFromValue:", v); }
    objc::Ref<> toValue() const { return objc::send<objc::Ref<>>(this, "toValue"); }
    void setToValue(objc::Object* v) { objc::send<void(objc::id)>(this, "setToValue:", v); }

private:
    friend struct CABasicAnimationMethods;
    objc::Ref<NSString> keyPath_;
    objc::Ref<> fromValue_, toValue_;
};
