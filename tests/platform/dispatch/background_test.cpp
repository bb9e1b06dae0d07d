#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/global_queue.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/once.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/semaphore.h"
#include "platform/dispatch/virtual_clock.h"
#include "tests/platform/dispatch/event_log.h"

namespace dispatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BackgroundOnVirtualClock : public ::testing::Test {
protected:
    // Logs `what` with the platform time it happened at.
    void logAt(const std::string& what) { log.add(what + " at " + std::to_string(now())); }

    VirtualClock& clock = useVirtualClock();
    testing::EventLog log;
};

TEST_F(BackgroundOnVirtualClock, DelayedBackgroundWorkRunsOnAWorkerOnceTheClockPassesItsTime) {
    globalQueue().after(1.0, [this] { logAt(isMainThread() ? "on main" : "on a worker"); });

    advance(0.999);
    EXPECT_THAT(log.events(), IsEmpty());

    advance(0.001);
    ASSERT_TRUE(log.waitForSize(1));
    EXPECT_THAT(log.events(), ElementsAre("on a worker at " + std::to_string(1.0)));
}

TEST_F(BackgroundOnVirtualClock, SleepersWakeWhenTheClockPassesTheirDeadlineAndNotBefore) {
    globalQueue().async([this] {
        sleepFor(1);
        logAt("short sleep woke");
    });
    globalQueue().async([this] {
        sleepFor(3);
        logAt("long sleep woke");
    });
    ASSERT_TRUE(clock.waitForSleepers(2));

    advance(0.5);
    EXPECT_TRUE(clock.waitForSleepers(2));
    EXPECT_THAT(log.events(), IsEmpty());

    advance(1.5);
    ASSERT_TRUE(log.waitForSize(1));
    EXPECT_TRUE(clock.waitForSleepers(1));
    EXPECT_THAT(log.events(), ElementsAre("short sleep woke at " + std::to_string(2.0)));

    advance(1);
    ASSERT_TRUE(log.waitForSize(2));
    EXPECT_EQ(log.events().back(), "long sleep woke at " + std::to_string(3.0));
}

TEST_F(BackgroundOnVirtualClock, ATimedWaitEndsAtItsTimeoutOnThePlatformClock) {
    Semaphore never;
    globalQueue().async([&] { log.add(never.wait(2.0) ? "signalled" : "timed out"); });
    ASSERT_TRUE(clock.waitForSleepers(1));

    advance(1.9);
    EXPECT_TRUE(clock.waitForSleepers(1));
    EXPECT_THAT(log.events(), IsEmpty());

    advance(0.1);
    ASSERT_TRUE(log.waitForSize(1));
    EXPECT_THAT(log.events(), ElementsAre("timed out"));
}

TEST_F(BackgroundOnVirtualClock, ASignalEndsATimedWaitWithoutTheClockMoving) {
    Semaphore semaphore;
    globalQueue().async([&] { log.add(semaphore.wait(2.0) ? "signalled" : "timed out"); });
    ASSERT_TRUE(clock.waitForSleepers(1));

    semaphore.signal();
    ASSERT_TRUE(log.waitForSize(1));
    EXPECT_THAT(log.events(), ElementsAre("signalled"));
    EXPECT_EQ(now(), 0.0);
}

TEST_F(BackgroundOnVirtualClock, ASemaphoreKeepsSignalsForLaterWaits) {
    Semaphore semaphore(1);
    semaphore.signal();

    EXPECT_TRUE(semaphore.wait(0));
    semaphore.wait();
    EXPECT_FALSE(semaphore.wait(0));
    EXPECT_THROW(Semaphore(-1), std::invalid_argument);
}

TEST_F(BackgroundOnVirtualClock, OnceRunsItsBlockOnceAndEveryCallerReturnsAfterIt) {
    constexpr int callers = 8;
    OnceFlag flag;
    std::atomic<int> runs = 0;
    std::atomic<bool> finished = false;
    for (int caller = 0; caller < callers; ++caller) {
        globalQueue().async([&] {
            once(flag, [&] {
                ++runs;
                sleepFor(1);
                finished = true;
            });
            log.add(finished ? "after the block" : "before the block ended");
        });
    }
    ASSERT_TRUE(clock.waitForSleepers(1));
    advance(1);

    ASSERT_TRUE(log.waitForSize(callers));
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(log.events(), ::testing::Each("after the block"));
}

}  // namespace
}  // namespace dispatch
