#pragma once
#include <atomic>

namespace dispatch {

// Counts signals; a wait takes one, blocking until there is one. Timeouts run on the platform clock, so a
// test decides when they expire.
class Semaphore {
public:
    explicit Semaphore(long value = 0);

    void signal();
    void wait();
    // Returns false when the timeout passed first.
    bool wait(double timeoutSeconds);

private:
    bool take();

    std::atomic<long> value_;
};

}  // namespace dispatch
