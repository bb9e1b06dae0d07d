#include "platform/dispatch/global_queue.h"

#include "platform/dispatch/worker_pool.h"

namespace dispatch {
namespace {

class GlobalQueue final : public Queue {
protected:
    void enqueue(Block work) override { WorkerPool::shared().submit(std::move(work)); }
};

}  // namespace

Queue& globalQueue() {
    static Queue& queue = *new GlobalQueue;
    return queue;
}

bool waitForBackgroundWork(double timeoutSeconds) {
    return WorkerPool::shared().waitUntilIdle(timeoutSeconds);
}

}  // namespace dispatch
