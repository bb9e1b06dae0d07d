#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <set>

#include "platform/dispatch/alarm_list.h"
#include "platform/dispatch/clock.h"

namespace dispatch {

// A clock for tests: it starts at zero and moves only when moveTo is called (through dispatch::advance).
// Alarms fire on the thread that moves the clock, each at its own time.
class VirtualClock final : public Clock {
public:
    Ticks now() const override;
    // An alarm whose time has come fires at once, on the calling thread.
    void setAlarm(Ticks deadline, Block alarm) override;
    bool waitUntil(Ticks deadline, const std::function<bool()>& ready) override;
    void wake() override;

    std::optional<Ticks> nextAlarm() const;
    // Moves the clock on to `time`, stopping at every alarm due on the way. Never moves it back.
    void moveTo(Ticks time);

    // Waits, in real time, until `count` threads are blocked on this clock with time still to go
    // (in sleepFor or a timed wait), so that a test moves the clock only once they got there.
    bool waitForSleepers(std::size_t count,
                         std::chrono::milliseconds patience = std::chrono::seconds(10)) const;

private:
    mutable std::mutex mutex_;
    // The time moved, or a thread started waiting, or what a waiter waits for may have come.
    mutable std::condition_variable changed_;
    Ticks now_{0};
    AlarmList alarms_;
    // Deadlines of the threads in a timed wait.
    std::multiset<Ticks> sleepers_;
};

}  // namespace dispatch
