#pragma once
// Serial queues: a label and blocks run one at a time, in the order queued, on the worker threads. A block
// can ask which serial queue runs it.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/dispatch/queue.h"

namespace dispatch {

class SerialQueue final : public Queue, public std::enable_shared_from_this<SerialQueue> {
public:
    static std::shared_ptr<SerialQueue> make(std::string label);

    const std::string& label() const { return label_; }
    // The serial queue running the calling block; nil outside one.
    static const SerialQueue* current();
    // Returns once the queue has nothing left to run.
    void waitUntilIdle();

protected:
    void enqueue(Block work) override;

private:
    explicit SerialQueue(std::string label) : label_(std::move(label)) {}
    void drain();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Block> pending_;
    bool draining_ = false;
};

}  // namespace dispatch
