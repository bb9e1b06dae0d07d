#include "platform/uikit/scroll_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/main_queue.h"
#include "platform/uikit/view.h"

namespace uikit {

CGPoint decelerationTarget(CGPoint start, CGPoint velocity, double rate) {
    double lnRate = std::log(rate);
    return {start.x - velocity.x / lnRate, start.y - velocity.y / lnRate};
}

CGPoint deceleratedOffset(CGPoint start, CGPoint target, double rate, double milliseconds) {
    double left = std::pow(rate, milliseconds);
    return {target.x - (target.x - start.x) * left, target.y - (target.y - start.y) * left};
}

double rubberBand(double overshoot, double extent) {
    constexpr double stiffness = 0.55;
    if (extent <= 0) return 0;
    return (1 - 1 / (overshoot * stiffness / extent + 1)) * extent;
}

// The motion lives in its owner's ScrollMotion; the frames hold it weakly, so a stopped or replaced
// motion, or one whose view is gone, simply stops being driven.
struct ScrollMotion::Motion {
    ScrollMotion* owner;  // alive while the frame holds its view
    UIView* view;
    std::function<CGPoint(double)> path;  // the offset at a time since the start, in seconds
    double startTime, duration;
    CGPoint target;
    std::function<void()> finished;
};

void ScrollMotion::decelerate(UIView* view, CGPoint target, double rate, std::function<void()> finished) {
    CGPoint from = view->bounds().origin;
    double distance = std::max(std::abs(target.x - from.x), std::abs(target.y - from.y));
    double milliseconds = distance > kRestDistance ? std::log(kRestDistance / distance) / std::log(rate) : 0;
    auto path = [from, target, rate](double seconds) {
        return deceleratedOffset(from, target, rate, seconds * 1000);
    };
    start(view, path, milliseconds / 1000, target, std::move(finished));
}

void ScrollMotion::animate(UIView* view, CGPoint target, std::function<void()> finished) {
    CGPoint from = view->bounds().origin;
    auto path = [from, target](double seconds) {
        double u = std::clamp(seconds / kAnimationDuration, 0.0, 1.0), eased = u * u * (3 - 2 * u);
        return CGPoint{from.x + (target.x - from.x) * eased, from.y + (target.y - from.y) * eased};
    };
    start(view, path, kAnimationDuration, target, std::move(finished));
}

void ScrollMotion::start(UIView* view, std::function<CGPoint(double)> path, double duration, CGPoint target,
                         std::function<void()> finished) {
    current_ = std::make_shared<Motion>(
        Motion{this, view, std::move(path), dispatch::now(), duration, target, std::move(finished)});
    scheduleFrame(current_, duration);
}

// Frames come every kFrameInterval; the last one comes when the motion ends, and lands on the target
// whatever the clock's rounding.
void ScrollMotion::scheduleFrame(const std::shared_ptr<Motion>& motion, double remaining) {
    bool last = remaining <= kFrameInterval;
    dispatch::mainQueue().after(
        last ? remaining : kFrameInterval, [weak = std::weak_ptr<Motion>(motion), last] {
            auto m = weak.lock();
            if (!m) return;
            objc::Ref<UIView> view(m->view);  // the delegate may release it while hearing of the frame
            double elapsed = dispatch::now() - m->startTime;
            objc::send<void>(view.get(), "setContentOffset:", last ? m->target : m->path(elapsed));
            view->layoutIfNeeded();
            if (m->owner->current_ != m)
                return;  // the delegate, hearing of the frame, stopped or replaced it
            if (!last) return scheduleFrame(m, m->duration - elapsed);
            m->owner->current_.reset();
            if (m->finished) m->finished();
        });
}

}  // namespace uikit
