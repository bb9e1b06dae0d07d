#include "platform/uikit/layer_animation.h"

#include <cmath>

#include "platform/dispatch/main_queue.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/layer.h"

namespace {

constexpr double kDefaultDuration = 0.25;

void tellDelegate(const CAAnimation* animation, std::string_view selector, auto... args) {
    auto delegate = animation->delegate();
    if (delegate && objc::respondsToSelector(delegate.get(), objc::sel(selector)))
        objc::send<void(objc::id, decltype(args)...)>(delegate.get(), selector,
                                                      const_cast<CAAnimation*>(animation), args...);
}

}  // namespace

struct CAAnimationMethods {
    static objc::Ref<CAAnimation> animation(objc::Object* cls, objc::SEL) {
        return objc::cast<CAAnimation>(static_cast<objc::Class>(cls)->createInstance());
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<CAAnimation> b("CAAnimation", objc::rootClass());
        addAccessors<&CAAnimation::duration_>(b, "duration", "setDuration:");
        addAccessors<&CAAnimation::removedOnCompletion_>(b, "isRemovedOnCompletion",
                                                         "setRemovedOnCompletion:");
        addAccessors<&CAAnimation::delegate_>(b, "delegate", "setDelegate:");
        addAccessors<&CAAnimation::repeatCount_>(b, "repeatCount", "setRepeatCount:");
        addAccessors<&CAAnimation::cumulative_>(b, "isCumulative", "setCumulative:");
        addAccessors<&CAAnimation::fillMode_>(b, "fillMode", "setFillMode:");
        return b.classMethod("animation", animation).get();
    }
};

objc::Class CAAnimation::staticClass() {
    static const objc::Class cls = CAAnimationMethods::define();
    return cls;
}

objc::Ref<CAAnimation> CAAnimation::make(objc::Class cls) {
    return objc::send<objc::Ref<CAAnimation>>(cls, "animation");
}

void CAAnimation::didStart(CALayer* layer, std::string_view key) {
    objc::Ref<CAAnimation> self(this);
    objc::WeakRef<CALayer> target(layer);
    std::string name(key);
    dispatch::mainQueue().async([self] { tellDelegate(self.get(), "animationDidStart:"); });
    const float repeats = self->repeatCount();
    if (std::isinf(repeats)) return;  // runs until removed
    double duration =
        (self->duration() > 0 ? self->duration() : kDefaultDuration) * (repeats > 0 ? repeats : 1);
    dispatch::mainQueue().after(duration, [self, target, name] {
        auto on = target.lock();
        bool finished = on && on->animationForKey(name).get() == self.get();
        if (finished && self->isRemovedOnCompletion()) on->removeAnimationForKey(name);
        tellDelegate(self.get(), "animationDidStop:finished:", finished);
    });
}

std::string CAAnimation::fillMode() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "fillMode").get()).value_or("");
}

void CAAnimation::setFillMode(std::string_view mode) {
    objc::send<void(objc::id)>(this, "setFillMode:", NSString::make(mode).get());
}

struct CABasicAnimationMethods {
    static objc::Ref<CABasicAnimation> withKeyPath(objc::Object* cls, objc::SEL, NSString* keyPath) {
        auto made = objc::cast<CABasicAnimation>(CAAnimation::make(static_cast<objc::Class>(cls)));
        made->keyPath_ = keyPath;
        return made;
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<CABasicAnimation> b("CABasicAnimation", CAAnimation::staticClass());
        addAccessors<&CABasicAnimation::keyPath_>(b, "keyPath", "setKeyPath:");
        addAccessors<&CABasicAnimation::fromValue_>(b, "fromValue", "setFromValue:");
        addAccessors<&CABasicAnimation::toValue_>(b, "toValue", "setToValue:");
        return b.classMethod("animationWithKeyPath:", withKeyPath).get();
    }
};

objc::Class CABasicAnimation::staticClass() {
    static const objc::Class cls = CABasicAnimationMethods::define();
    return cls;
}

objc::Ref<CABasicAnimation> CABasicAnimation::make(std::string_view keyPath) {
    return objc::send<objc::Ref<CABasicAnimation>(objc::id)>(
        staticClass(), "animationWithKeyPath:", NSString::make(keyPath).get());
}

std::string CABasicAnimation::keyPath() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "keyPath").get()).value_or("");
}

namespace {
[[maybe_unused]] const objc::Class registered = CABasicAnimation::staticClass();
}  // namespace
