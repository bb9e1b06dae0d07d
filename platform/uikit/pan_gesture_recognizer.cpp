#include "platform/uikit/pan_gesture_recognizer.h"

#include <cmath>

#include "platform/uikit/accessor.h"
#include "platform/uikit/event.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/view.h"

struct UIPanGestureRecognizerMethods {
    using State = UIGestureRecognizerState;
    using Pan = UIPanGestureRecognizer;
    static Pan* pan(objc::Object* self) { return static_cast<Pan*>(self); }
    static bool panning(const Pan* p) { return p->state_ == State::began || p->state_ == State::changed; }

    static double latestTimestamp(const Pan* p) {
        double latest = 0;
        for (const auto& t : p->trackedTouches()) latest = std::max(latest, t->timestamp());
        return latest;
    }

    static void began(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        Pan* p = pan(self);
        if (p->state_ != State::possible) return;
        if (p->numberOfTouches() > p->maximumTouches_) return p->setState(State::failed);
        p->origin_ = p->last_ = p->locationInView(nullptr);
        p->lastTime_ = latestTimestamp(p);
        p->velocity_ = {};
    }
    static void moved(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        Pan* p = pan(self);
        CGPoint now = p->locationInView(nullptr);
        double time = latestTimestamp(p);
        if (time > p->lastTime_)
            p->velocity_ = {(now.x - p->last_.x) / (time - p->lastTime_), (now.y - p->last_.y) / (time - p->lastTime_)};
        p->last_ = now;
        p->lastTime_ = time;
        if (panning(p)) return p->setState(State::changed);
        bool farEnough = std::hypot(now.x - p->origin_.x, now.y - p->origin_.y) > UIPanGestureRecognizer::kHysteresis;
        if (p->state_ == State::possible && farEnough && p->numberOfTouches() >= p->minimumTouches_)
            p->setState(State::began);
    }
    static void ended(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        Pan* p = pan(self);
        if (p->numberOfTouches() > 0) return;
        p->setState(panning(p) ? State::ended : State::failed);
    }
    static void cancelled(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        Pan* p = pan(self);
        p->setState(panning(p) ? State::cancelled : State::failed);
    }

    static CGPoint inView(CGPoint windowPoint, UIView* view) {
        return view ? view->convertPointFromView(windowPoint, nullptr) : windowPoint;
    }
    static CGPoint translation(objc::Object* self, objc::SEL, UIView* view) {
        CGPoint from = inView(pan(self)->origin_, view), to = inView(pan(self)->last_, view);
        return {to.x - from.x, to.y - from.y};
    }
    static void setTranslation(objc::Object* self, objc::SEL, CGPoint t, UIView* view) {
        Pan* p = pan(self);
        CGPoint last = inView(p->last_, view);
        CGPoint origin{last.x - t.x, last.y - t.y};
        p->origin_ = view ? view->convertPointToView(origin, nullptr) : origin;
    }
    static CGPoint velocity(objc::Object* self, objc::SEL, UIView* view) {
        CGPoint v = pan(self)->velocity_;
        CGPoint zero = inView({0, 0}, view), unit = inView(v, view);
        return {unit.x - zero.x, unit.y - zero.y};
    }

    // An edge pan fails at once when the drag starts away from its edges.
    static void edgeBegan(objc::Object* self, objc::SEL cmd, objc::Object* touches, objc::Object* event) {
        auto* edge = static_cast<UIScreenEdgePanGestureRecognizer*>(self);
        began(self, cmd, touches, event);
        if (edge->state_ != State::possible) return;
        CGRect screen = UIScreen::mainScreen()->bounds();
        CGPoint at = edge->origin_;
        constexpr double w = UIScreenEdgePanGestureRecognizer::kEdgeWidth;
        bool atEdge = ((edge->edges_ & UIRectEdgeLeft) && at.x - CGRectGetMinX(screen) <= w) ||
                      ((edge->edges_ & UIRectEdgeRight) && CGRectGetMaxX(screen) - at.x <= w) ||
                      ((edge->edges_ & UIRectEdgeTop) && at.y - CGRectGetMinY(screen) <= w) ||
                      ((edge->edges_ & UIRectEdgeBottom) && CGRectGetMaxY(screen) - at.y <= w);
        if (!atEdge) edge->setState(State::failed);
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<Pan> b("UIPanGestureRecognizer", UIGestureRecognizer::staticClass());
        addAccessors<&Pan::minimumTouches_>(b, "minimumNumberOfTouches", "setMinimumNumberOfTouches:");
        addAccessors<&Pan::maximumTouches_>(b, "maximumNumberOfTouches", "setMaximumNumberOfTouches:");
        return b.method("touchesBegan:withEvent:", began)
            .method("touchesMoved:withEvent:", moved)
            .method("touchesEnded:withEvent:", ended)
            .method("touchesCancelled:withEvent:", cancelled)
            .method("translationInView:", translation)
            .method("setTranslation:inView:", setTranslation)
            .method("velocityInView:", velocity)
            .get();
    }
    static objc::Class defineEdge() {
        using Edge = UIScreenEdgePanGestureRecognizer;
        objc::ClassBuilder<Edge> b("UIScreenEdgePanGestureRecognizer", Pan::staticClass());
        uikit::addAccessors<&Edge::edges_>(b, "edges", "setEdges:");
        return b.method("touchesBegan:withEvent:", edgeBegan).get();
    }
};

objc::Class UIPanGestureRecognizer::staticClass() {
    static const objc::Class cls = UIPanGestureRecognizerMethods::define();
    return cls;
}
objc::Ref<UIPanGestureRecognizer> UIPanGestureRecognizer::make(objc::Object* target, objc::SEL action) {
    return objc::cast<UIPanGestureRecognizer>(UIGestureRecognizer::make(staticClass(), target, action));
}

objc::Class UIScreenEdgePanGestureRecognizer::staticClass() {
    static const objc::Class cls = UIPanGestureRecognizerMethods::defineEdge();
    return cls;
}
objc::Ref<UIScreenEdgePanGestureRecognizer> UIScreenEdgePanGestureRecognizer::make(objc::Object* target,
                                                                                   objc::SEL action) {
    return objc::cast<UIScreenEdgePanGestureRecognizer>(UIGestureRecognizer::make(staticClass(), target, action));
}
