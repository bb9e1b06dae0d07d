#include "platform/dispatch/main_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/global_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "tests/platform/dispatch/event_log.h"

namespace dispatch {
namespace {

using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

class MainQueueOnVirtualClock : public ::testing::Test {
protected:
    void SetUp() override { useVirtualClock(); }

    // A block that notes its name and the time it ran at.
    Block note(std::string name) {
        return [this, name = std::move(name)] { ran.emplace_back(name, now()); };
    }

    std::vector<std::pair<std::string, double>> ran;
};

TEST_F(MainQueueOnVirtualClock, DelayedWorkRunsInTimeOrderAndNotBeforeItsTime) {
    mainQueue().after(0.3, note("c"));
    mainQueue().after(0.1, note("a1"));
    mainQueue().after(0.2, note("b"));
    mainQueue().after(0.1, note("a2"));

    advance(0.09);
    EXPECT_THAT(ran, IsEmpty());

    advance(0.01);
    EXPECT_THAT(ran, ElementsAre(Pair("a1", DoubleEq(0.1)), Pair("a2", DoubleEq(0.1))));

    advance(0.25);
    EXPECT_THAT(ran, ElementsAre(Pair("a1", DoubleEq(0.1)), Pair("a2", DoubleEq(0.1)),
                                 Pair("b", DoubleEq(0.2)), Pair("c", DoubleEq(0.3))));
    EXPECT_DOUBLE_EQ(now(), 0.35);
}

TEST_F(MainQueueOnVirtualClock, WorkThatDueWorkSchedulesWithinTheWindowRunsInTheSameAdvance) {
    mainQueue().after(0.1, [this] {
        note("first")();
        mainQueue().after(0.2, note("beyond"));
        mainQueue().after(0.05, note("within"));
        mainQueue().async(note("at once"));
    });

    advance(0.2);
    EXPECT_THAT(ran, ElementsAre(Pair("first", DoubleEq(0.1)), Pair("at once", DoubleEq(0.1)),
                                 Pair("within", DoubleEq(0.15))));

    advance(0.1);
    EXPECT_THAT(ran.back(), Pair("beyond", DoubleEq(0.3)));
}

TEST_F(MainQueueOnVirtualClock, StepsOfTheClockAddUpExactly) {
    mainQueue().after(0.3, note("due"));
    for (int step = 0; step < 3; ++step) advance(0.1);
    EXPECT_THAT(ran, ElementsAre(Pair("due", DoubleEq(0.3))));
}

TEST_F(MainQueueOnVirtualClock, WorkQueuedBeforeTheQueueRunsWaitsForIt) {
    mainQueue().async(note("queued"));
    mainQueue().after(0, note("due now"));
    mainQueue().after(-5, note("overdue"));
    EXPECT_THAT(ran, IsEmpty());

    drainMainQueue();
    EXPECT_THAT(ran, ElementsAre(Pair("queued", 0.0), Pair("due now", 0.0), Pair("overdue", 0.0)));
}

TEST_F(MainQueueOnVirtualClock, MainWorkRunsOnTheMainThreadAndBackgroundWorkDoesNot) {
    testing::EventLog log;
    mainQueue().async([&] { log.add(isMainThread() ? "main: main thread" : "main: elsewhere"); });
    globalQueue().async([&] { log.add(isMainThread() ? "global: main thread" : "global: elsewhere"); });

    drainMainQueue();
    ASSERT_TRUE(log.waitForSize(2));
    EXPECT_THAT(log.events(), ::testing::UnorderedElementsAre("main: main thread", "global: elsewhere"));
}

TEST_F(MainQueueOnVirtualClock, BadRequestsAreRefusedAndChangeNothing) {
    const std::vector<std::pair<std::string, std::function<void()>>> badRequests = {
        {"after NaN seconds", [this] { mainQueue().after(std::nan(""), note("never")); }},
        {"an empty block", [] { mainQueue().async(nullptr); }},
        {"an empty delayed block", [] { mainQueue().after(1, nullptr); }},
        {"moving the clock back", [] { advance(-1); }},
        {"moving the clock by NaN", [] { advance(std::nan("")); }},
    };
    for (const auto& [name, request] : badRequests) {
        EXPECT_THROW(request(), std::invalid_argument) << name;
    }

    EXPECT_FALSE(useVirtualClock().nextAlarm().has_value());
    advance(1e6);
    EXPECT_THAT(ran, IsEmpty());
}

}  // namespace
}  // namespace dispatch
