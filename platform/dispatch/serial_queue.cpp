#include "platform/dispatch/serial_queue.h"

#include "platform/dispatch/worker_pool.h"

namespace dispatch {
namespace {

thread_local const SerialQueue* running = nullptr;

}  // namespace

std::shared_ptr<SerialQueue> SerialQueue::make(std::string label) {
    return std::shared_ptr<SerialQueue>(new SerialQueue(std::move(label)));
}

// One worker drains the queue at a time, so blocks never overlap; it holds the queue while it works.
void SerialQueue::enqueue(Block work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    if (draining_) return;
    draining_ = true;
    WorkerPool::shared().submit([self = shared_from_this()] { self->drain(); });
}

void SerialQueue::drain() {
    std::unique_lock lock(mutex_);
    while (!pending_.empty()) {
        Block next = std::move(pending_.front());
        pending_.pop_front();
        lock.unlock();
        running = this;
        next();
        running = nullptr;
        lock.lock();
    }
    draining_ = false;
    idle_.notify_all();
}

const SerialQueue* SerialQueue::current() {
    return running;
}

void SerialQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !draining_ && pending_.empty(); });
}

}  // namespace dispatch
