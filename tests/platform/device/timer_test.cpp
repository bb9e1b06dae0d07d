// Timers on the main run loop, on the virtual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/run_loop_timer.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The target of a timer: notes when it fired, and which timer it was given.
struct Ticker : objc::Object {
    std::vector<double> fired;
    objc::Object* lastTimer = nullptr;

    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<Ticker>("TimerTestTicker", objc::rootClass())
                .method(
                    "tick:",
                    +[](objc::Object* self, objc::SEL, objc::Object* timer) {
                        static_cast<Ticker*>(self)->fired.push_back(dispatch::now());
                        static_cast<Ticker*>(self)->lastTimer = timer;
                    })
                .get();
        return cls;
    }
    static objc::Ref<Ticker> make() { return objc::cast<Ticker>(staticClass()->createInstance()); }
};

class Timers : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    objc::Ref<Ticker> ticker = Ticker::make();
};

TEST_F(Timers, RepeatingTimerFiresEveryIntervalUntilInvalidatedWithoutBeingHeld) {
    // Only a weak reference survives the block, so the timer stays alive and firing because the
    // run loop holds it.
    objc::WeakRef<NSTimer> weak;
    {
        auto timer = NSTimer::scheduled(20, ticker.get(), objc::sel("tick:"), nullptr, true);
        weak = timer.get();
        EXPECT_THAT(timer->modes(), ElementsAre(NSDefaultRunLoopMode));
    }
    dispatch::advance(60);
    EXPECT_THAT(ticker->fired, ElementsAre(20, 40, 60));
    auto timer = weak.lock();
    ASSERT_TRUE(timer) << "the run loop keeps a scheduled timer";
    // The target receives the timer itself as its argument.
    EXPECT_EQ(ticker->lastTimer, timer.get());
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    dispatch::advance(60);
    EXPECT_EQ(ticker->fired.size(), 3u);
}

TEST_F(Timers, FireRunsTheActionAtOnceAndKeepsTheSchedule) {
    auto timer = NSTimer::scheduled(20, ticker.get(), objc::sel("tick:"), nullptr, true);
    dispatch::advance(5);
    // Firing at 5 runs the action now, and the next fire is still due at 20, not 25.
    timer->fire();
    dispatch::advance(15);
    EXPECT_THAT(ticker->fired, ElementsAre(5, 20));
    timer->invalidate();
}

TEST_F(Timers, OneShotTimerIsDoneAfterItsFire) {
    auto timer = NSTimer::scheduled(2, ticker.get(), objc::sel("tick:"), nullptr, false);
    dispatch::advance(10);
    EXPECT_THAT(ticker->fired, ElementsAre(2));
    // A non-repeating timer invalidates itself after its single fire at 2.
    EXPECT_FALSE(timer->isValid());
}

TEST_F(Timers, AddingToMoreModesSchedulesOnce) {
    // Made by the class method that does not schedule, so nothing fires until the timer is added
    // to a run loop.
    auto timer = objc::send<objc::Ref<NSTimer>(double, objc::id, objc::SEL, objc::id, bool)>(
        NSTimer::staticClass(), "timerWithTimeInterval:target:selector:userInfo:repeats:", 1.0, ticker.get(),
        objc::sel("tick:"), nullptr, true);
    dispatch::advance(3);
    EXPECT_THAT(ticker->fired, IsEmpty()) << "not scheduled yet";
    NSRunLoop::mainRunLoop()->addTimer(timer.get(), NSDefaultRunLoopMode);
    // Added at 3 with an interval of 1, it fires at 4 and 5; adding it to the common modes as well
    // does not make it fire twice.
    NSRunLoop::mainRunLoop()->addTimer(timer.get(), NSRunLoopCommonModes);
    dispatch::advance(2);
    EXPECT_THAT(ticker->fired, ElementsAre(4, 5));
    timer->invalidate();
}

TEST_F(Timers, RepeatingSourceKeepsItsCadenceAndRecordsItsLeeway) {
    std::vector<double> fired;
    // The third argument is the leeway; it is recorded and read back, while the fires still land
    // on whole seconds.
    auto source = device::RepeatingTimer::start(1, 1, 0.1, [&] { fired.push_back(dispatch::now()); });
    EXPECT_DOUBLE_EQ(source->leeway(), 0.1);
    dispatch::advance(3.5);
    // Cancelling at 3.5 stops it; the three seconds that follow bring no fire.
    source->cancel();
    dispatch::advance(3);
    EXPECT_THAT(fired, ElementsAre(1, 2, 3));
}

}  // namespace
