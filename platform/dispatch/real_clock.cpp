#include "platform/dispatch/real_clock.h"

#include <thread>
#include <utility>

namespace dispatch {

Ticks RealClock::now() const {
    return Steady::now() - origin_;
}

void RealClock::setAlarm(Ticks deadline, Block alarm) {
    std::lock_guard lock(mutex_);
    alarms_.add(deadline, std::move(alarm));
    // Detached: the clock lives for the process, and the thread with it.
    if (!std::exchange(firing_, true)) std::thread(&RealClock::fireAlarms, this).detach();
    changed_.notify_all();
}

bool RealClock::waitUntil(Ticks deadline, const std::function<bool()>& ready) {
    std::unique_lock lock(mutex_);
    if (deadline == forever) {
        changed_.wait(lock, [&] { return ready(); });
        return true;
    }
    return changed_.wait_until(lock, origin_ + deadline, [&] { return ready(); });
}

void RealClock::wake() {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}

void RealClock::fireAlarms() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (auto alarm = alarms_.takeDue(now())) {
            lock.unlock();
            alarm->fire();
            lock.lock();
        } else if (auto next = alarms_.nextDue()) {
            changed_.wait_until(lock, origin_ + *next);
        } else {
            changed_.wait(lock);
        }
    }
}

}  // namespace dispatch
