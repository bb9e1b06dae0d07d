// The platform's operation queues reached by class name and selector, as NSOperationQueue and NSOperation.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsoperation.h"

namespace {

using objc::Ref;

struct Counting : NSOperation {
    std::atomic<int>* runs = nullptr;
    void main() override { ++*runs; }
};

objc::Class countingClass() {
    static objc::Class cls =
        objc::ClassBuilder<Counting>("FaceCountingOperation", NSOperation::staticClass()).get();
    return cls;
}

TEST(OperationFace, AQueueMadeByNameRunsOperationsAndBlocksWithinItsWidth) {
    Ref<> queue = objc::getClass("NSOperationQueue")->createInstance();
    objc::send<void(long)>(queue, "setMaxConcurrentOperationCount:", 1L);
    objc::send<void(objc::id)>(queue, "setName:", NSString::make("face").get());
    EXPECT_EQ(objc::send<long()>(queue, "maxConcurrentOperationCount"), 1);
    EXPECT_EQ(stringValue(objc::send<Ref<>()>(queue, "name")), "face");

    std::atomic<int> runs{0};
    Ref<Counting> operation = objc::cast<Counting>(countingClass()->createInstance());
    operation->runs = &runs;
    EXPECT_TRUE(objc::isKindOfClass(operation, objc::getClass("NSOperation")));
    objc::send<void(objc::id)>(queue, "addOperation:", operation.get());
    objc::send<void(objc::id)>(queue, "addOperationWithBlock:", Block<void()>::make([&] { ++runs; }).get());
    objc::send<void()>(queue, "waitUntilAllOperationsAreFinished");

    EXPECT_EQ(runs, 2);
    EXPECT_EQ(objc::send<unsigned long()>(queue, "operationCount"), 0u);
    EXPECT_TRUE(objc::send<bool()>(operation, "isFinished"));
    EXPECT_FALSE(objc::send<bool()>(operation, "isExecuting"));
}

TEST(OperationFace, TheQueueRefusesWhatThePlatformRefusesWithItsException) {
    Ref<NSOperationQueue> queue = NSOperationQueue::make("refusing");
    std::atomic<int> runs{0};
    Ref<Counting> operation = objc::cast<Counting>(countingClass()->createInstance());
    operation->runs = &runs;
    objc::send<void(objc::id)>(queue, "addOperation:", operation.get());
    queue->waitUntilAllOperationsAreFinished();

    auto refusal = [&](objc::Object* added) {
        try {
            objc::send<void(objc::id)>(queue, "addOperation:", added);
        } catch (const objc::Exception& e) {
            return e.name();
        }
        return std::string("accepted");
    };
    EXPECT_EQ(refusal(operation), "NSInvalidArgumentException") << "finished already";
    EXPECT_EQ(refusal(NSString::make("not an operation")), "NSInvalidArgumentException");
    EXPECT_EQ(refusal(nullptr), "NSInvalidArgumentException");
    EXPECT_EQ(runs, 1);
}

}  // namespace
