#include "platform/uikit/event.h"

#include "platform/dispatch/clock.h"
#include "platform/foundation/nsset.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/gesture_recognizer.h"
#include "platform/uikit/view.h"
#include "platform/uikit/window.h"

struct UITouchMethods {
    static UITouch* touch(objc::Object* self) { return static_cast<UITouch*>(self); }

    static long phase(objc::Object* self, objc::SEL) { return static_cast<long>(touch(self)->phase_); }
    static objc::Ref<UIView> view(objc::Object* self, objc::SEL) { return touch(self)->view_; }
    static objc::Ref<UIWindow> window(objc::Object* self, objc::SEL) { return touch(self)->window_; }
    static CGPoint inView(const UITouch* t, CGPoint inWindow, UIView* view) {
        return view ? view->convertPointFromView(inWindow, nullptr) : inWindow;
    }
    static CGPoint locationInView(objc::Object* self, objc::SEL, UIView* view) {
        return inView(touch(self), touch(self)->location_, view);
    }
    static CGPoint previousLocationInView(objc::Object* self, objc::SEL, UIView* view) {
        return inView(touch(self), touch(self)->previous_, view);
    }

    static objc::Class define() {
        return objc::ClassBuilder<UITouch>("UITouch", objc::rootClass())
            .method("phase", phase)
            .method("tapCount", uikit::Accessor<&UITouch::tapCount_>::get)
            .method("timestamp", uikit::Accessor<&UITouch::timestamp_>::get)
            .method("view", view)
            .method("window", window)
            .method("locationInView:", locationInView)
            .method("previousLocationInView:", previousLocationInView)
            .get();
    }
};

objc::Class UITouch::staticClass() {
    static const objc::Class cls = UITouchMethods::define();
    return cls;
}

objc::Ref<UITouch> UITouch::make(UIWindow* window, CGPoint location, long tapCount) {
    auto* t = new UITouch;
    t->setIsa(staticClass());
    t->window_ = window;
    t->location_ = t->previous_ = location;
    t->tapCount_ = tapCount;
    t->timestamp_ = dispatch::now();
    return objc::Ref<UITouch>::adopt(t);
}

UITouch::~UITouch() = default;

objc::Ref<UIView> UITouch::view() const { return objc::send<objc::Ref<UIView>>(this, "view"); }
objc::Ref<UIWindow> UITouch::window() const { return objc::send<objc::Ref<UIWindow>>(this, "window"); }
CGPoint UITouch::locationInView(UIView* view) const {
    return objc::send<CGPoint(objc::id)>(this, "locationInView:", view);
}
CGPoint UITouch::previousLocationInView(UIView* view) const {
    return objc::send<CGPoint(objc::id)>(this, "previousLocationInView:", view);
}

void UITouch::moveTo(CGPoint location, UITouchPhase phase, double timestamp) {
    previous_ = location_;
    location_ = location;
    phase_ = phase;
    timestamp_ = timestamp;
}
void UITouch::setView(UIView* view) { view_ = view; }
void UITouch::setGestureRecognizers(std::vector<objc::Ref<UIGestureRecognizer>> recognizers) {
    recognizers_ = std::move(recognizers);
}

struct UIEventMethods {
    static objc::Ref<NSSet> allTouches(objc::Object* self, objc::SEL) {
        auto& touches = static_cast<UIEvent*>(self)->touches_;
        return NSSet::make({touches.begin(), touches.end()});
    }
    static long type(objc::Object*, objc::SEL) { return static_cast<long>(UIEventType::touches); }

    static objc::Class define() {
        return objc::ClassBuilder<UIEvent>("UIEvent", objc::rootClass())
            .method("allTouches", allTouches)
            .method("type", type)
            .method("timestamp", uikit::Accessor<&UIEvent::timestamp_>::get)
            .get();
    }
};

objc::Class UIEvent::staticClass() {
    static const objc::Class cls = UIEventMethods::define();
    return cls;
}

objc::Ref<UIEvent> UIEvent::make(std::vector<objc::Ref<UITouch>> touches) {
    auto* e = new UIEvent;
    e->setIsa(staticClass());
    e->touches_ = std::move(touches);
    e->timestamp_ = dispatch::now();
    return objc::Ref<UIEvent>::adopt(e);
}
