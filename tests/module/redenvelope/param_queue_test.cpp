#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "module/redenvelope/param_queue.h"
#include "platform/foundation/foundation.h"

namespace {

objc::Ref<WeChatRedEnvelopParam> param(const std::string& sendId) {
    auto p = WeChatRedEnvelopParam::make();
    p->sendId = NSString::make(sendId);
    return p;
}

TEST(ParamQueue, HandsRecordsOutOldestFirstThroughItsRuntimeFace) {
    objc::Ref<> queue = objc::send<objc::Ref<>()>(objc::getClass("WCPLRedEnvelopParamQueue"), "sharedQueue");
    ASSERT_EQ(queue.get(), &WCPLRedEnvelopParamQueue::sharedQueue());
    EXPECT_TRUE(objc::send<bool()>(queue, "isEmpty"));
    EXPECT_EQ(objc::send<objc::Ref<>()>(queue, "dequeue"), nullptr);

    for (const char* id : {"1", "2"}) objc::send<void(objc::id)>(queue, "enqueue:", param(id).get());
    objc::send<void(objc::id)>(queue, "enqueue:", nullptr);
    EXPECT_EQ(stringValue(valueForKey(objc::send<objc::Ref<>()>(queue, "peek"), "sendId")), "1");
    EXPECT_EQ(stringValue(valueForKey(objc::send<objc::Ref<>()>(queue, "dequeue"), "sendId")), "1");
    EXPECT_EQ(stringValue(valueForKey(objc::send<objc::Ref<>()>(queue, "dequeue"), "sendId")), "2");
    EXPECT_TRUE(objc::send<bool()>(queue, "isEmpty"));

    EXPECT_THROW(objc::send<void(objc::id)>(queue, "enqueue:", NSString::make("1").get()), objc::Exception);
    EXPECT_TRUE(objc::send<bool()>(queue, "isEmpty")) << "a wrong argument adds nothing";
}

TEST(ParamQueue, LosesNothingAndKeepsEachThreadsOrderWhenThreadsMeet) {
    WCPLRedEnvelopParamQueue& queue = WCPLRedEnvelopParamQueue::sharedQueue();
    constexpr int kPerThread = 2000;
    std::vector<std::vector<std::string>> taken(2);
    std::vector<std::thread> threads;
    for (int producer = 0; producer < 2; ++producer)
        threads.emplace_back([&, producer] {
            for (int i = 0; i < kPerThread; ++i) queue.enqueue(param(std::to_string(producer * kPerThread + i)));
        });
    for (int consumer = 0; consumer < 2; ++consumer)
        threads.emplace_back([&, consumer] {
            for (int got = 0; got < kPerThread;)
                if (auto p = queue.dequeue()) taken[consumer].push_back(p->sendId->utf8()), ++got;
        });
    for (auto& t : threads) t.join();

    EXPECT_TRUE(queue.isEmpty());
    std::vector<bool> seen(2 * kPerThread);
    for (const auto& ids : taken) {
        std::vector<int> last(2, -1);  // per producer, the last id this consumer took
        for (const std::string& id : ids) {
            const int n = std::stoi(id);
            EXPECT_FALSE(seen[n]) << id << " came out twice";
            seen[n] = true;
            EXPECT_GT(n, last[n / kPerThread]) << "a producer's records came out of order";
            last[n / kPerThread] = n;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 2 * kPerThread);
}

}  // namespace
