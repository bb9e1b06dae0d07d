#include "platform/uikit/long_press_gesture_recognizer.h"

#include <cmath>

#include "platform/dispatch/main_queue.h"
#include "platform/uikit/accessor.h"

struct UILongPressGestureRecognizerMethods {
    using State = UIGestureRecognizerState;
    using Press = UILongPressGestureRecognizer;
    static Press* press(objc::Object* self) { return static_cast<Press*>(self); }
    static bool pressing(const Press* p) { return p->state_ == State::began || p->state_ == State::changed; }

    static void began(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        auto* p = press(self);
        if (p->state_ != State::possible) return;
        if (p->numberOfTouches() > p->touchesRequired_) return p->setState(State::failed);
        p->start_ = p->locationInView(nullptr);
        dispatch::mainQueue().after(p->minimumPressDuration_, [weak = objc::WeakRef<Press>(p), generation = ++p->generation_] {
            auto alive = weak.lock();
            if (alive && alive->generation_ == generation && alive->state_ == State::possible &&
                alive->numberOfTouches() == alive->touchesRequired_)
                alive->setState(State::began);
        });
    }
    static void moved(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        auto* p = press(self);
        if (pressing(p)) return p->setState(State::changed);
        CGPoint now = p->locationInView(nullptr);
        if (p->state_ == State::possible && std::hypot(now.x - p->start_.x, now.y - p->start_.y) > p->allowableMovement_)
            p->setState(State::failed);
    }
    static void ended(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        auto* p = press(self);
        if (pressing(p)) return p->setState(State::ended);
        if (p->state_ == State::possible) p->setState(State::failed);
    }
    static void cancelled(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        auto* p = press(self);
        p->setState(pressing(p) ? State::cancelled : State::failed);
    }
    static void reset(objc::Object* self, objc::SEL) { ++press(self)->generation_; }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<Press> b("UILongPressGestureRecognizer", UIGestureRecognizer::staticClass());
        addAccessors<&Press::minimumPressDuration_>(b, "minimumPressDuration", "setMinimumPressDuration:");
        addAccessors<&Press::allowableMovement_>(b, "allowableMovement", "setAllowableMovement:");
        addAccessors<&Press::touchesRequired_>(b, "numberOfTouchesRequired", "setNumberOfTouchesRequired:");
        return b.method("touchesBegan:withEvent:", began)
            .method("touchesMoved:withEvent:", moved)
            .method("touchesEnded:withEvent:", ended)
            .method("touchesCancelled:withEvent:", cancelled)
            .method("reset", reset)
            .get();
    }
};

objc::Class UILongPressGestureRecognizer::staticClass() {
    static const objc::Class cls = UILongPressGestureRecognizerMethods::define();
    return cls;
}

objc::Ref<UILongPressGestureRecognizer> UILongPressGestureRecognizer::make(objc::Object* target, objc::SEL action) {
    return objc::cast<UILongPressGestureRecognizer>(UIGestureRecognizer::make(staticClass(), target, action));
}
