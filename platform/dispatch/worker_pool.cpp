#include "platform/dispatch/worker_pool.h"

#include <chrono>
#include <thread>

namespace dispatch {

WorkerPool& WorkerPool::shared() {
    static WorkerPool& pool = *new WorkerPool;
    return pool;
}

void WorkerPool::submit(Block work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    if (pending_.size() > idle_) std::thread(&WorkerPool::serve, this).detach();
    arrived_.notify_one();
}

void WorkerPool::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        arrived_.wait(lock, [&] { return !pending_.empty(); });
        --idle_;
        Block work = std::move(pending_.front());
        pending_.pop_front();
        ++running_;
        lock.unlock();
        work();
        lock.lock();
        --running_;
        finished_.notify_all();
    }
}

bool WorkerPool::waitUntilIdle(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                              [&] { return pending_.empty() && running_ == 0; });
}

}  // namespace dispatch
