#include "platform/uikit/gesture_target.h"

namespace {

objc::Ref<> targetOf(objc::Object* self, objc::SEL) {
    return static_cast<UIGestureRecognizerTarget*>(self)->target();
}

[[maybe_unused]] const objc::Class registered = UIGestureRecognizerTarget::staticClass();

}  // namespace

objc::Class UIGestureRecognizerTarget::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<UIGestureRecognizerTarget>("UIGestureRecognizerTarget", objc::rootClass())
            .method("target", targetOf)
            .get();
    return cls;
}

objc::Ref<UIGestureRecognizerTarget> UIGestureRecognizerTarget::make(
    const objc::WeakRef<objc::Object>& target, objc::SEL action) {
    auto entry = objc::cast<UIGestureRecognizerTarget>(staticClass()->createInstance());
    entry->target_ = target;
    entry->action_ = action;
    return entry;
}
