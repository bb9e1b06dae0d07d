#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

#include "platform/dispatch/block.h"

namespace dispatch {

// The threads that run background work. Work may block for long (operations sleep their delay on their
// thread), so a thread is added whenever work arrives and none is idle; idle threads park and are reused.
// The pool and its threads live for the process, so exiting never pulls anything from under them.
class WorkerPool {
public:
    static WorkerPool& shared();

    void submit(Block work);
    // Whether no work was waiting or running before `timeoutSeconds` of real time ran out.
    bool waitUntilIdle(double timeoutSeconds);

private:
    WorkerPool() = default;
    void serve();

    std::mutex mutex_;
    std::condition_variable arrived_, finished_;
    std::deque<Block> pending_;
    std::size_t idle_ = 0, running_ = 0;
};

}  // namespace dispatch
