#include "platform/dispatch/main_queue.h"

#include <algorithm>
#include <utility>

namespace dispatch {
namespace {

// Until a thread runs the main queue, the main thread is the one that loaded the process.
const std::thread::id loadingThread = std::this_thread::get_id();

// How often a run waiting for a condition looks again: the condition may come true on another thread
// without any main-queue work to wake the loop.
constexpr std::chrono::milliseconds conditionPoll{5};

}  // namespace

MainQueue::MainQueue() : thread_(loadingThread) {}

void MainQueue::enqueue(Block work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
    arrived_.notify_all();
}

Block MainQueue::next() {
    std::lock_guard lock(mutex_);
    if (work_.empty()) return nullptr;
    Block work = std::move(work_.front());
    work_.pop_front();
    return work;
}

void MainQueue::drain() {
    std::lock_guard serial(running_);
    thread_ = std::this_thread::get_id();
    while (Block work = next()) work();
}

bool MainQueue::run(const std::function<bool()>& done,
                    std::optional<std::chrono::steady_clock::time_point> deadline) {
    using Steady = std::chrono::steady_clock;
    for (;;) {
        drain();
        if (done && done()) return true;
        if (deadline && Steady::now() >= *deadline) return false;

        std::unique_lock lock(mutex_);
        if (std::exchange(stopRequested_, false)) return false;
        auto wakeAt = deadline;
        if (done)
            wakeAt = std::min(deadline.value_or(Steady::time_point::max()), Steady::now() + conditionPoll);
        const auto hasWork = [&] { return !work_.empty() || stopRequested_; };
        if (wakeAt)
            arrived_.wait_until(lock, *wakeAt, hasWork);
        else
            arrived_.wait(lock, hasWork);
    }
}

void MainQueue::stop() {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    arrived_.notify_all();
}

bool MainQueue::isCurrentThread() const {
    return thread_ == std::this_thread::get_id();
}

MainQueue& mainQueue() {
    static MainQueue& queue = *new MainQueue;
    return queue;
}

void drainMainQueue() {
    mainQueue().drain();
}

bool isMainThread() {
    return mainQueue().isCurrentThread();
}

}  // namespace dispatch
