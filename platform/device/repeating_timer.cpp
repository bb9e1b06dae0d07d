#include "platform/device/repeating_timer.h"

#include "platform/device/app_suspension.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/main_queue.h"

namespace device {

RepeatingTimer::RepeatingTimer(Private, double interval, double leeway, std::function<void()> handler)
    : interval_(interval), leeway_(leeway), handler_(std::move(handler)) {}

std::shared_ptr<RepeatingTimer> RepeatingTimer::start(double first, double interval, double leeway,
                                                      std::function<void()> handler) {
    auto timer = std::make_shared<RepeatingTimer>(Private{}, interval, leeway, std::move(handler));
    timer->schedule(dispatch::now() + first);
    return timer;
}

// Each fire is due a whole number of intervals after the first, so the timer does not drift. The pending fire
// keeps the timer alive; a cancelled one lets it go.
void RepeatingTimer::schedule(double deadline) {
    dispatch::mainQueue().after(deadline - dispatch::now(), [self = shared_from_this(), deadline] {
        if (self->cancelled_) return;
        if (!isSuspended()) self->handler_();
        if (!self->cancelled_) self->schedule(deadline + self->interval_);
    });
}

void RepeatingTimer::cancel() {
    cancelled_ = true;
}
bool RepeatingTimer::isCancelled() const {
    return cancelled_;
}

}  // namespace device
