#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/dispatch/alarm_list.h"
#include "platform/dispatch/clock.h"

namespace dispatch {

// The monotonic clock of the machine. Alarms fire on a thread of their own, started with the first one.
class RealClock final : public Clock {
public:
    Ticks now() const override;
    void setAlarm(Ticks deadline, Block alarm) override;
    bool waitUntil(Ticks deadline, const std::function<bool()>& ready) override;
    void wake() override;

private:
    using Steady = std::chrono::steady_clock;

    void fireAlarms();

    const Steady::time_point origin_ = Steady::now();
    std::mutex mutex_;
    // An alarm was set, or what a waiter waits for may have come.
    std::condition_variable changed_;
    AlarmList alarms_;
    bool firing_ = false;
};

}  // namespace dispatch
