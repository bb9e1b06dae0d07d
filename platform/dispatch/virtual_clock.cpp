#include "platform/dispatch/virtual_clock.h"

#include <algorithm>
#include <iterator>

namespace dispatch {

Ticks VirtualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::setAlarm(Ticks deadline, Block alarm) {
    std::unique_lock lock(mutex_);
    if (deadline > now_) {
        alarms_.add(deadline, std::move(alarm));
        return;
    }
    lock.unlock();
    alarm();
}

bool VirtualClock::waitUntil(Ticks deadline, const std::function<bool()>& ready) {
    std::unique_lock lock(mutex_);
    const auto sleeper = deadline == forever ? sleepers_.end() : sleepers_.insert(deadline);
    changed_.notify_all();
    bool isReady = false;
    changed_.wait(lock, [&] {
        isReady = ready();
        return isReady || now_ >= deadline;
    });
    if (sleeper != sleepers_.end()) sleepers_.erase(sleeper);
    return isReady;
}

void VirtualClock::wake() {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}

std::optional<Ticks> VirtualClock::nextAlarm() const {
    std::lock_guard lock(mutex_);
    return alarms_.nextDue();
}

void VirtualClock::moveTo(Ticks time) {
    std::unique_lock lock(mutex_);
    while (auto alarm = alarms_.takeDue(time)) {
        now_ = std::max(now_, alarm->due);
        changed_.notify_all();
        lock.unlock();
        alarm->fire();
        lock.lock();
    }
    now_ = std::max(now_, time);
    changed_.notify_all();
}

bool VirtualClock::waitForSleepers(std::size_t count, std::chrono::milliseconds patience) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] {
        const auto stillSleeping = std::distance(sleepers_.upper_bound(now_), sleepers_.end());
        return static_cast<std::size_t>(stillSleeping) >= count;
    });
}

}  // namespace dispatch
