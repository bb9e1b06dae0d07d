#include "platform/dispatch/operation_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dispatch/block_operation.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/global_queue.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "tests/platform/dispatch/event_log.h"

namespace dispatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

class OperationQueueTest : public ::testing::Test {
protected:
    explicit OperationQueueTest(int width = OperationQueue::defaultMaxConcurrentOperationCount) {
        queue->setMaxConcurrentOperationCount(width);
    }

    // An operation that logs its name, sleeps a second of platform time on its worker and logs again.
    objc::Ref<Operation> sleeper(const std::string& name) {
        return objc::Ref<Operation>::adopt(new BlockOperation([this, name] {
            log.add(name);
            sleepFor(1);
            log.add(name + " woke");
        }));
    }

    objc::Ref<Operation> logger(const std::string& name) {
        return objc::Ref<Operation>::adopt(new BlockOperation([this, name] { log.add(name); }));
    }

    VirtualClock& clock = useVirtualClock();
    const objc::Ref<OperationQueue> queue = objc::Ref<OperationQueue>::adopt(new OperationQueue);
    testing::EventLog log;
};

class SerialOperationQueueTest : public OperationQueueTest {
protected:
    SerialOperationQueueTest() : OperationQueueTest(1) {}
};

struct Width {
    int width;
    int operations;
};

void PrintTo(const Width& width, std::ostream* out) {
    *out << width.operations << " operations, " << width.width << " at a time";
}

class OperationQueueWidthTest : public OperationQueueTest, public ::testing::WithParamInterface<Width> {
protected:
    OperationQueueWidthTest() : OperationQueueTest(GetParam().width) {}
};

// The queue starts operations in the order they were added, `width` at a time: each round is the next
// `width` operations, all asleep together, and the next round starts only when the clock wakes them.
TEST_P(OperationQueueWidthTest, RunsAtMostItsWidthAtOnceInTheOrderAdded) {
    const auto [width, operations] = GetParam();
    std::atomic<int> running = 0;
    std::atomic<int> mostRunning = 0;
    for (int index = 0; index < operations; ++index) {
        queue->addOperation(objc::Ref<Operation>::adopt(new BlockOperation([&, index] {
            const int nowRunning = ++running;
            int most = mostRunning;
            while (most < nowRunning && !mostRunning.compare_exchange_weak(most, nowRunning)) {
            }
            log.add(std::to_string(index));
            sleepFor(1);
            --running;
        })));
    }
    EXPECT_EQ(queue->operationCount(), static_cast<std::size_t>(operations));

    for (int first = 0; first < operations; first += width) {
        const int last = std::min(first + width, operations);
        ASSERT_TRUE(clock.waitForSleepers(static_cast<std::size_t>(last - first)));
        const auto events = log.events();
        ASSERT_EQ(events.size(), static_cast<std::size_t>(last));
        std::vector<std::string> round;
        for (int index = first; index < last; ++index) round.push_back(std::to_string(index));
        EXPECT_THAT(std::vector(events.begin() + first, events.end()), UnorderedElementsAreArray(round));
        advance(1);
    }

    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(mostRunning, width);
    EXPECT_EQ(queue->operationCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Widths, OperationQueueWidthTest,
                         ::testing::Values(Width{1, 3}, Width{2, 5}, Width{5, 10}),
                         [](const auto& test) { return "width" + std::to_string(test.param.width); });

// Waits, in real time, until all parties have arrived; says whether they did.
class Rendezvous {
public:
    explicit Rendezvous(int parties) : missing_(parties) {}

    bool arriveAndWait() {
        std::unique_lock lock(mutex_);
        --missing_;
        arrived_.notify_all();
        return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return missing_ <= 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    int missing_;
};

TEST_F(OperationQueueTest, FiveOperationsOfAQueueOfFiveAllReachABarrierTogether) {
    constexpr int parties = 5;
    queue->setMaxConcurrentOperationCount(parties);
    Rendezvous barrier(parties);
    for (int party = 0; party < parties; ++party)
        queue->addOperationWithBlock([&] { log.add(barrier.arriveAndWait() ? "met" : "alone"); });

    queue->waitUntilAllOperationsAreFinished();
    EXPECT_THAT(log.events(), ::testing::Each("met"));
    EXPECT_EQ(log.events().size(), static_cast<std::size_t>(parties));
}

TEST_F(OperationQueueTest, OperationsRunOnWorkersAndObserversSeeThemFinish) {
    const auto operation = logger("ran");
    operation->addObserver([this](Operation& changed, std::string_view key, Operation::Change change) {
        if (key == Operation::finishedKey && change == Operation::Change::did)
            log.add(std::string(changed.isFinished() ? "finished" : "unfinished") +
                    (isMainThread() ? " on main" : " on a worker"));
    });
    queue->addOperation(operation);

    queue->waitUntilAllOperationsAreFinished();
    EXPECT_THAT(log.events(), ElementsAre("ran", "finished on a worker"));
}

// Finishes only when its work, sent to the background, has slept two seconds of platform time.
class SleepingAsyncOperation : public Operation {
public:
    bool isAsynchronous() const override { return true; }

    void start() override {
        setExecuting(true);
        globalQueue().async([self = objc::Ref<SleepingAsyncOperation>(this)] {
            sleepFor(2);
            self->setExecuting(false);
            self->setFinished(true);
        });
    }
};

TEST_F(SerialOperationQueueTest, AnAsynchronousOperationHoldsItsPlaceUntilItSaysItFinished) {
    const auto async = objc::Ref<Operation>::adopt(new SleepingAsyncOperation);
    queue->addOperation(async);
    queue->addOperationWithBlock([&] { log.add(async->isFinished() ? "after" : "alongside"); });

    ASSERT_TRUE(clock.waitForSleepers(1));
    EXPECT_TRUE(async->isExecuting());
    EXPECT_EQ(queue->operationCount(), 2U);
    EXPECT_THAT(log.events(), IsEmpty());

    advance(2);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_THAT(log.events(), ElementsAre("after"));
}

TEST_F(SerialOperationQueueTest, ACancelledWaitingOperationLeavesWithoutRunning) {
    queue->addOperation(sleeper("first"));
    const auto second = logger("second");
    queue->addOperation(second);
    ASSERT_TRUE(clock.waitForSleepers(1));

    second->cancel();
    advance(1);
    queue->waitUntilAllOperationsAreFinished();

    EXPECT_THAT(log.events(), ElementsAre("first", "first woke"));
    EXPECT_TRUE(second->isCancelled());
    EXPECT_TRUE(second->isFinished());
}

TEST_F(SerialOperationQueueTest, CancellingAllLetsTheRunningOneCompleteAndSkipsTheRest) {
    const auto running = objc::Ref<Operation>::adopt(new BlockOperation([this] {
        sleepFor(1);
        log.add("running one completed");
    }));
    const std::vector<objc::Ref<Operation>> operations = {running, logger("second"), logger("third")};
    for (const auto& operation : operations) queue->addOperation(operation);
    ASSERT_TRUE(clock.waitForSleepers(1));

    queue->cancelAllOperations();
    advance(1);
    queue->waitUntilAllOperationsAreFinished();

    EXPECT_THAT(log.events(), ElementsAre("running one completed"));
    for (const auto& operation : operations) {
        EXPECT_TRUE(operation->isCancelled());
        EXPECT_TRUE(operation->isFinished());
    }
}

// Like an operation that treats cancelling as finishing: it never marks itself cancelled.
class FinishingOnCancel : public Operation {
public:
    void cancel() override {
        setExecuting(false);
        setFinished(true);
    }
};

TEST_F(SerialOperationQueueTest, AnOperationThatFinishesWhileWaitingLeavesAtOnce) {
    queue->addOperation(sleeper("first"));
    const auto finishing = objc::Ref<Operation>::adopt(new FinishingOnCancel);
    queue->addOperation(finishing);
    ASSERT_TRUE(clock.waitForSleepers(1));

    finishing->cancel();
    EXPECT_EQ(queue->operationCount(), 1U);
    EXPECT_FALSE(finishing->isCancelled());

    advance(1);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_THAT(log.events(), ElementsAre("first", "first woke"));
}

// Not ready until opened, and says so when it is.
class GatedOperation : public Operation {
public:
    explicit GatedOperation(std::function<void()> work) : work_(std::move(work)) {}

    bool isReady() const override { return open_; }
    void main() override { work_(); }

    void open() {
        willChangeValueForKey(readyKey);
        open_ = true;
        didChangeValueForKey(readyKey);
    }

private:
    std::function<void()> work_;
    std::atomic<bool> open_ = false;
};

TEST_F(SerialOperationQueueTest, AnOperationThatIsNotReadyLetsLaterOnesPassUntilItIs) {
    const auto gated = objc::Ref<GatedOperation>::adopt(new GatedOperation([this] { log.add("gated"); }));
    queue->addOperation(gated);
    queue->addOperation(logger("later"));

    ASSERT_TRUE(log.waitForSize(1));
    EXPECT_FALSE(gated->isExecuting() || gated->isFinished());

    gated->open();
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_THAT(log.events(), ElementsAre("later", "gated"));
}

class IdleOperationQueueTest : public OperationQueueTest {
protected:
    IdleOperationQueueTest() : OperationQueueTest(0) {}

    void TearDown() override {
        queue->setMaxConcurrentOperationCount(1);
        queue->waitUntilAllOperationsAreFinished();
    }
};

TEST_F(IdleOperationQueueTest, OperationsThatCannotBeQueuedAreRefusedAndTheQueueKeepsItsOwn) {
    const auto queued = logger("queued");
    queue->addOperation(queued);
    const auto finished = objc::Ref<Operation>::adopt(new Operation);
    finished->start();
    const auto elsewhere = logger("elsewhere");
    const auto otherQueue = objc::Ref<OperationQueue>::adopt(new OperationQueue);
    otherQueue->setMaxConcurrentOperationCount(0);
    otherQueue->addOperation(elsewhere);

    const std::vector<std::pair<std::string, objc::Ref<Operation>>> refused = {
        {"null", nullptr},
        {"already queued here", queued},
        {"queued elsewhere", elsewhere},
        {"finished", finished}};
    for (const auto& [name, operation] : refused) {
        EXPECT_THROW(queue->addOperation(operation), std::invalid_argument) << name;
    }
    EXPECT_THROW(queue->setMaxConcurrentOperationCount(-2), std::invalid_argument);

    EXPECT_EQ(queue->operationCount(), 1U);
    EXPECT_EQ(queue->maxConcurrentOperationCount(), 0);
    EXPECT_EQ(otherQueue->operationCount(), 1U);

    otherQueue->setMaxConcurrentOperationCount(1);
    otherQueue->waitUntilAllOperationsAreFinished();
}

}  // namespace
}  // namespace dispatch
