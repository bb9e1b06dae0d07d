#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/global_queue.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/semaphore.h"

namespace dispatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Bounds for waits on real threads: generous, so they only matter when something is broken.
constexpr double patience = 10.0;

TEST(MainLoopOnRealClock, TimersFireOnTheRealClockAndTheirWorkWaitsForTheLoop) {
    std::vector<std::string> ran;
    mainQueue().async([&] { ran.push_back(isMainThread() ? "queued on main" : "queued elsewhere"); });
    mainQueue().after(0.01, [&] { ran.push_back(isMainThread() ? "timer on main" : "timer elsewhere"); });
    // Alarms fire in time order, so once this one has, the main-queue timer has fired too.
    Semaphore laterTimerFired;
    globalQueue().after(0.02, [&] { laterTimerFired.signal(); });
    ASSERT_TRUE(laterTimerFired.wait(patience));
    EXPECT_THAT(ran, IsEmpty());

    EXPECT_TRUE(runMainLoopUntil([&] { return ran.size() == 2; }, patience));
    EXPECT_THAT(ran, ElementsAre("queued on main", "timer on main"));
}

TEST(MainLoopOnRealClock, StopEndsTheRunningLoopOrTheNextOne) {
    stopMainLoop();
    runMainLoop();

    bool ranBeforeStop = false;
    mainQueue().async([&] { ranBeforeStop = true; });
    globalQueue().async([] { stopMainLoop(); });
    runMainLoop();
    EXPECT_TRUE(ranBeforeStop);
}

TEST(MainLoopOnRealClock, WaitingForAConditionGivesUpAtTheTimeout) {
    EXPECT_FALSE(runMainLoopUntil([] { return false; }, 0.01));
}

TEST(ClockChoice, TheVirtualClockMustBeChosenBeforeTheRealOneIsUsed) {
    now();
    EXPECT_THROW(useVirtualClock(), std::logic_error);
    EXPECT_THROW(advance(1), std::logic_error);
}

TEST(ClockChoice, TheRealTimeLoopIsRefusedOnTheVirtualClock) {
    useVirtualClock();
    EXPECT_THROW(runMainLoopFor(1), std::logic_error);
    EXPECT_THROW(runMainLoop(), std::logic_error);
}

}  // namespace
}  // namespace dispatch
