#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/dispatch/queue.h"

namespace dispatch {

// The serial queue of the main thread, where UI work, timers and delayed steps run. Nothing runs until a
// thread runs the queue (the run loop, or a test moving the virtual clock), and that thread is the main
// thread from then on; work queued before waits, as work a module queues at load waits for the app.
class MainQueue final : public Queue {
public:
    MainQueue();

    // Runs the work queued so far, and the work it queues in turn, on the calling thread.
    void drain();
    // Runs work as it arrives until `done()` holds, stop() is called or the real time `deadline` passes.
    // Returns the last `done()`.
    bool run(const std::function<bool()>& done,
             std::optional<std::chrono::steady_clock::time_point> deadline);
    // Ends the current run, or the next one when none is going on.
    void stop();
    bool isCurrentThread() const;

protected:
    void enqueue(Block work) override;

private:
    Block next();

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Block> work_;
    bool stopRequested_ = false;
    // Keeps the queue serial when two threads try to run it; a block may run it again (a nested loop).
    std::recursive_mutex running_;
    std::atomic<std::thread::id> thread_;
};

MainQueue& mainQueue();
// Runs what the main queue holds now.
void drainMainQueue();
bool isMainThread();

}  // namespace dispatch
