#include "platform/uikit/swipe_gesture_recognizer.h"

#include <cmath>

#include "platform/uikit/accessor.h"

struct UISwipeGestureRecognizerMethods {
    using State = UIGestureRecognizerState;
    using Swipe = UISwipeGestureRecognizer;
    static Swipe* swipe(objc::Object* self) { return static_cast<Swipe*>(self); }

    static unsigned long directionOf(CGPoint d) {
        if (std::abs(d.x) >= std::abs(d.y))
            return d.x >= 0 ? UISwipeGestureRecognizerDirectionRight : UISwipeGestureRecognizerDirectionLeft;
        return d.y >= 0 ? UISwipeGestureRecognizerDirectionDown : UISwipeGestureRecognizerDirectionUp;
    }

    static void began(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        Swipe* s = swipe(self);
        if (s->numberOfTouches() > s->touchesRequired_) return s->setState(State::failed);
        s->start_ = s->locationInView(nullptr);
    }
    static void ended(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        Swipe* s = swipe(self);
        if (s->state_ != State::possible || s->numberOfTouches() > 0) return;
        CGPoint end = s->locationInView(nullptr);
        CGPoint d{end.x - s->start_.x, end.y - s->start_.y};
        double along = std::max(std::abs(d.x), std::abs(d.y)), across = std::min(std::abs(d.x), std::abs(d.y));
        bool straight = along >= UISwipeGestureRecognizer::kMinimumDistance && across <= along / 2;
        s->setState(straight && (s->direction_ & directionOf(d)) ? State::ended : State::failed);
    }
    static void cancelled(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        swipe(self)->setState(State::failed);
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<Swipe> b("UISwipeGestureRecognizer", UIGestureRecognizer::staticClass());
        addAccessors<&Swipe::direction_>(b, "direction", "setDirection:");
        addAccessors<&Swipe::touchesRequired_>(b, "numberOfTouchesRequired", "setNumberOfTouchesRequired:");
        return b.method("touchesBegan:withEvent:", began)
            .method("touchesEnded:withEvent:", ended)
            .method("touchesCancelled:withEvent:", cancelled)
            .get();
    }
};

objc::Class UISwipeGestureRecognizer::staticClass() {
    static const objc::Class cls = UISwipeGestureRecognizerMethods::define();
    return cls;
}

objc::Ref<UISwipeGestureRecognizer> UISwipeGestureRecognizer::make(objc::Object* target, objc::SEL action) {
    return objc::cast<UISwipeGestureRecognizer>(UIGestureRecognizer::make(staticClass(), target, action));
}
