#pragma once
// How a content offset moves when no finger holds it: frame by frame on the main queue's clock (an
// after-timer every 1/60 s), each frame sending setContentOffset: so the owner's delegate hears of it.
//
// Deceleration follows the platform's exponential decay. A release at velocity v (points per
// millisecond) with rate r (UIScrollViewDecelerationRateNormal or Fast) keeps v·rᵗ after t milliseconds,
// so the offset travels
//     offset(t) = start + v·(rᵗ − 1) / ln r        and comes to rest at   start − v / ln r.
// Steered to any other target (one the delegate picked, a page, an edge) the offset closes the same share
// of the remaining way each millisecond:
//     offset(t) = target − (target − start)·rᵗ,
// which is the curve above when the target is where the decay would rest. It lands on the target once
// within kRestDistance of it.
#include <functional>
#include <memory>

#include "platform/foundation/geometry.h"

class UIView;

namespace uikit {

// Where a release at `velocity` (points per ms) comes to rest under `rate`.
CGPoint decelerationTarget(CGPoint start, CGPoint velocity, double rate);
// The offset `milliseconds` into a deceleration from `start` steered to `target`.
CGPoint deceleratedOffset(CGPoint start, CGPoint target, double rate, double milliseconds);
// How far past an edge content dragged `overshoot` beyond it shows, in a view `extent` long along that
// axis: it follows the finger less the further it goes, and never reaches `extent`.
double rubberBand(double overshoot, double extent);

class ScrollMotion {
public:
    static constexpr double kFrameInterval = 1.0 / 60;
    static constexpr double kRestDistance = 0.5;
    // An animated setContentOffset: takes this long, easing in and out.
    static constexpr double kAnimationDuration = 0.3;

    // Each starts a motion of `view`'s offset from where it is, ending any motion before; `finished` runs
    // after the last frame has landed on `target`, unless the motion was stopped first.
    void decelerate(UIView* view, CGPoint target, double rate, std::function<void()> finished);
    void animate(UIView* view, CGPoint target, std::function<void()> finished);
    // Leaves the offset where it is.
    void stop() { current_.reset(); }

private:
    struct Motion;
    void start(UIView* view, std::function<CGPoint(double)> path, double duration, CGPoint target,
               std::function<void()> finished);
    static void scheduleFrame(const std::shared_ptr<Motion>& motion, double remaining);
    std::shared_ptr<Motion> current_;
};

}  // namespace uikit
