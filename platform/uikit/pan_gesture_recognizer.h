#pragma once
// Pans: fingers dragged past a small threshold; continuous, with a translation and a velocity. The
// screen-edge variant only begins for a drag that starts at one of its edges.
#include "platform/uikit/gesture_recognizer.h"
#include "platform/uikit/view.h"

enum UIRectEdge : unsigned long {
    UIRectEdgeNone = 0,
    UIRectEdgeTop = 1,
    UIRectEdgeLeft = 2,
    UIRectEdgeBottom = 4,
    UIRectEdgeRight = 8,
    UIRectEdgeAll = 15,
};

class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    static objc::Class staticClass();
    static objc::Ref<UIPanGestureRecognizer> make(objc::Object* target, objc::SEL action);

    // How far fingers travel before a pan begins.
    static constexpr double kHysteresis = 10;

    // In window coordinates for nil; the platform's translation is the same vector in any unrotated view.
    CGPoint translationInView(UIView* view) const {
        return objc::send<CGPoint(objc::id)>(this, "translationInView:", view);
    }
    void setTranslation(CGPoint translation, UIView* view) {
        objc::send<void(CGPoint, objc::id)>(this, "setTranslation:inView:", translation, view);
    }
    // Points per second, from the last two positions.
    CGPoint velocityInView(UIView* view) const {
        return objc::send<CGPoint(objc::id)>(this, "velocityInView:", view);
    }

protected:
    friend struct UIPanGestureRecognizerMethods;
    unsigned long minimumTouches_ = 1, maximumTouches_ = ~0UL;
    CGPoint origin_, last_, velocity_;
    double lastTime_ = 0;
};

class UIScreenEdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
    static objc::Class staticClass();
    static objc::Ref<UIScreenEdgePanGestureRecognizer> make(objc::Object* target, objc::SEL action);

    // How close to the edge a drag has to start.
    static constexpr double kEdgeWidth = 20;

    unsigned long edges() const { return objc::send<unsigned long>(this, "edges"); }
    void setEdges(unsigned long edges) { objc::send<void>(this, "setEdges:", edges); }

private:
    friend struct UIPanGestureRecognizerMethods;
    unsigned long edges_ = UIRectEdgeNone;
};
