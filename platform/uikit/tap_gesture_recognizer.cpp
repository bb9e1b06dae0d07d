#include "platform/uikit/tap_gesture_recognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/main_queue.h"
#include "platform/uikit/accessor.h"

struct UITapGestureRecognizerMethods {
    using State = UIGestureRecognizerState;
    static UITapGestureRecognizer* tap(objc::Object* self) { return static_cast<UITapGestureRecognizer*>(self); }

    static void began(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        auto* t = tap(self);
        ++t->generation_;
        if (t->numberOfTouches() == 1 || t->fingersThisTap_ == 0) t->tapStart_ = t->locationInView(nullptr);
        t->fingersThisTap_ = std::max(t->fingersThisTap_, t->numberOfTouches());
        if (t->fingersThisTap_ > t->touchesRequired_) t->setState(State::failed);
    }
    static void moved(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        auto* t = tap(self);
        CGPoint now = t->locationInView(nullptr);
        if (std::hypot(now.x - t->tapStart_.x, now.y - t->tapStart_.y) > UITapGestureRecognizer::kAllowableMovement)
            t->setState(State::failed);
    }
    static void ended(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        auto* t = tap(self);
        if (t->state_ != State::possible || t->numberOfTouches() > 0) return;
        if (t->fingersThisTap_ != t->touchesRequired_) return t->setState(State::failed);
        t->fingersThisTap_ = 0;
        if (++t->taps_ >= t->tapsRequired_) return t->setState(State::ended);
        dispatch::mainQueue().after(UITapGestureRecognizer::kTapInterval,
                                    [weak = objc::WeakRef<UITapGestureRecognizer>(t), generation = t->generation_] {
                                        auto alive = weak.lock();
                                        if (alive && alive->generation_ == generation &&
                                            alive->state_ == State::possible)
                                            alive->setState(State::failed);
                                    });
    }
    static void cancelled(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        tap(self)->setState(State::failed);
    }
    static void reset(objc::Object* self, objc::SEL) {
        auto* t = tap(self);
        t->taps_ = t->fingersThisTap_ = 0;
        ++t->generation_;
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UITapGestureRecognizer> b("UITapGestureRecognizer", UIGestureRecognizer::staticClass());
        addAccessors<&UITapGestureRecognizer::tapsRequired_>(b, "numberOfTapsRequired", "setNumberOfTapsRequired:");
        addAccessors<&UITapGestureRecognizer::touchesRequired_>(b, "numberOfTouchesRequired",
                                                                 "setNumberOfTouchesRequired:");
        return b.method("touchesBegan:withEvent:", began)
            .method("touchesMoved:withEvent:", moved)
            .method("touchesEnded:withEvent:", ended)
            .method("touchesCancelled:withEvent:", cancelled)
            .method("reset", reset)
            .get();
    }
};

objc::Class UITapGestureRecognizer::staticClass() {
    static const objc::Class cls = UITapGestureRecognizerMethods::define();
    return cls;
}

objc::Ref<UITapGestureRecognizer> UITapGestureRecognizer::make(objc::Object* target, objc::SEL action) {
    return objc::cast<UITapGestureRecognizer>(UIGestureRecognizer::make(staticClass(), target, action));
}
