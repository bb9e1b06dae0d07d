#pragma once
// Events that worker threads report and a test waits for. The wait is bounded generously: it only ends
// early on a working system, and a broken one fails instead of hanging.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace dispatch::testing {

class EventLog {
public:
    void add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        added_.notify_all();
    }

    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

    bool waitForSize(std::size_t size) const {
        std::unique_lock lock(mutex_);
        return added_.wait_for(lock, std::chrono::seconds(10), [&] { return events_.size() >= size; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<std::string> events_;
};

}  // namespace dispatch::testing
