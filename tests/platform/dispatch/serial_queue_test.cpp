// Named serial queues: blocks from any thread run one at a time, each sender's in its order, and a block can
// ask which queue runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/serial_queue.h"
#include "platform/dispatch/virtual_clock.h"
#include "tests/platform/dispatch/event_log.h"

namespace dispatch {
namespace {

TEST(SerialQueue, BlocksFromManyThreadsRunOneAtATimeInEachSendersOrder) {
    auto queue = SerialQueue::make("com.zephyrnook.test.serial");
    constexpr int kSenders = 4, kBlocks = 200;
    std::atomic<int> inside{0}, overlaps{0}, wrongQueue{0};
    std::vector<int> lastSeen(kSenders, -1);  // touched only by the queue's blocks
    std::atomic<int> outOfOrder{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            for (int i = 0; i < kBlocks; ++i) {
                queue->async([&, s, i] {
                    if (inside.fetch_add(1) != 0) ++overlaps;
                    if (SerialQueue::current() != queue.get()) ++wrongQueue;
                    if (lastSeen[s] != i - 1) ++outOfOrder;
                    lastSeen[s] = i;
                    inside.fetch_sub(1);
                });
            }
        });
    }
    for (auto& sender : senders) sender.join();
    queue->waitUntilIdle();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(outOfOrder.load(), 0);
    EXPECT_EQ(wrongQueue.load(), 0);
    EXPECT_EQ(lastSeen, std::vector<int>(kSenders, kBlocks - 1));
    EXPECT_EQ(queue->label(), "com.zephyrnook.test.serial");
    EXPECT_EQ(SerialQueue::current(), nullptr) << "outside any queue's block";
}

TEST(SerialQueue, DelayedBlocksRunOnTheQueueOnceTheClockPassesTheirTime) {
    useVirtualClock();
    auto queue = SerialQueue::make("com.zephyrnook.test.later");
    testing::EventLog log;
    queue->after(2, [&] { log.add(SerialQueue::current() == queue.get() ? "on the queue" : "elsewhere"); });
    advance(1.999);
    queue->waitUntilIdle();
    EXPECT_TRUE(log.events().empty());
    advance(0.001);
    ASSERT_TRUE(log.waitForSize(1));
    EXPECT_EQ(log.events(), std::vector<std::string>{"on the queue"});
}

}  // namespace
}  // namespace dispatch
