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

    EXPECT_NO_THROW(objc::send<void(objc::id)>(queue, "enqueue:", NSString::make("1").get()));
    EXPECT_TRUE(objc::send<bool()>(queue, "isEmpty")) << "a wrong argument adds nothing";
}

TEST(ParamQueue, LosesNothingAndKeepsEachThreadsOrderWhenThreadsMeet) {
    WCPLRedEnvelopParamQueue& queue = WCPLRedEnvelopParamQueue::sharedQueue();
    constexpr int kPerThread = 2000;
    std::vector<std::vector<std::string>> taken(2);
    std::vector<std::thread> threads;
    for (int producer = 0; producer < 2; ++producer)
        threads.emplace_back([&, producer] {
            for (int i = 0; i < kPerThread; ++i)
                queue.enqueue(param(std::to_string(producer * kPerThread + i)));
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

TEST(EnvelopeClasses, AnswerTheirAccessorsByName) {
    objc::Ref<> record = objc::getClass("WeChatRedEnvelopParam")->createInstance();
    objc::send<void(objc::id)>(record, "setSendId:", NSString::make("1000039917").get());
    objc::send<void(objc::id)>(record, "setTimingIdentifier:", NSString::make("t-17").get());
    objc::send<void(objc::id)>(record,
                               "setTimingIdentifier:", NSNumber::integer(17).get());  // changes nothing
    objc::send<void(bool)>(record, "setIsGroupSender:", true);
    EXPECT_EQ(stringValue(objc::send<objc::Ref<>()>(record, "sendId")), "1000039917");
    EXPECT_EQ(stringValue(objc::send<objc::Ref<>()>(record, "timingIdentifier")), "t-17");
    EXPECT_TRUE(objc::send<bool()>(record, "isGroupSender"));
    EXPECT_EQ(objc::send<objc::Ref<>()>(record, "sign"), nullptr);

    objc::Ref<> operation = objc::send<objc::Ref<>(objc::id, unsigned int)>(
        objc::getClass("WCPLReceiveRedEnvelopOperation")->createInstance(),
        "initWithRedEnvelopParam:delay:", record.get(), 3u);
    EXPECT_TRUE(objc::isKindOfClass(operation, objc::getClass("NSOperation")));
    EXPECT_EQ(objc::send<objc::Ref<>()>(operation, "redEnvelopParam"), record);
    EXPECT_EQ(objc::send<unsigned int()>(operation, "delaySeconds"), 3u);
    EXPECT_TRUE(objc::send<bool()>(operation, "isAsynchronous"));
    EXPECT_EQ(objc::send<objc::Ref<>(objc::id, unsigned int)>(
                  objc::getClass("WCPLReceiveRedEnvelopOperation")->createInstance(),
                  "initWithRedEnvelopParam:delay:", NSString::make("not a record").get(), 3u),
              nullptr);

    objc::Ref<> manager =
        objc::send<objc::Ref<>()>(objc::getClass("WCPLRedEnvelopTaskManager"), "sharedManager");
    objc::Ref<> normal = objc::send<objc::Ref<>()>(manager, "normalTaskQueue");
    objc::Ref<> serial = objc::send<objc::Ref<>()>(manager, "serialTaskQueue");
    EXPECT_TRUE(objc::isKindOfClass(normal, objc::getClass("NSOperationQueue")));
    EXPECT_EQ(objc::send<long()>(normal, "maxConcurrentOperationCount"), 5);
    EXPECT_EQ(objc::send<long()>(serial, "maxConcurrentOperationCount"), 1);
    EXPECT_NO_THROW(objc::send<void(objc::id)>(manager, "addSerialTask:", record.get()))
        << "not an operation";
    EXPECT_TRUE(objc::send<bool()>(manager, "serialQueueIsEmpty"));

    WCPLRedEnvelopParamQueue& queue = WCPLRedEnvelopParamQueue::sharedQueue();
    queue.enqueue(param("a"));
    queue.enqueue(param("b"));
    objc::Ref<> waiting = objc::send<objc::Ref<>()>(&queue, "queue");
    ASSERT_NE(objc::cast<NSArray>(waiting.get()), nullptr);
    EXPECT_EQ(objc::cast<NSArray>(waiting.get())->count(), 2u);
    while (queue.dequeue()) {
    }
    EXPECT_EQ(objc::cast<NSArray>(waiting.get())->count(), 2u) << "a snapshot";
}

}  // namespace
