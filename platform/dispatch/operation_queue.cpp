#include "platform/dispatch/operation_queue.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "platform/dispatch/block_operation.h"
#include "platform/dispatch/worker_pool.h"

namespace dispatch {

void OperationQueue::addOperation(const objc::Ref<Operation>& operation) {
    if (!operation) throw std::invalid_argument("dispatch: cannot add a null operation to a queue");
    if (operation->isExecuting() || operation->isFinished())
        throw std::invalid_argument("dispatch: an operation that is executing or finished cannot be queued");
    if (operation->enqueued_.exchange(true))
        throw std::invalid_argument("dispatch: the operation is already in a queue");

    std::lock_guard lock(mutex_);
    // The observer holds the queue: a queue lives on while it has operations, as the platform's does.
    const auto observer =
        operation->addObserver([queue = objc::Ref<OperationQueue>(this)](
                                   Operation& changed, std::string_view key, Operation::Change change) {
            queue->operationChanged(changed, key, change);
        });
    entries_.push_back({operation, observer, false});
    startReadyOperations();
}

void OperationQueue::addOperationWithBlock(Block work) {
    addOperation(objc::Ref<Operation>::adopt(new BlockOperation(std::move(work))));
}

void OperationQueue::cancelAllOperations() {
    std::vector<objc::Ref<Operation>> operations;
    {
        std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_) operations.push_back(entry.operation);
    }
    for (const auto& operation : operations) operation->cancel();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock lock(mutex_);
    emptied_.wait(lock, [&] { return entries_.empty(); });
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

int OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard lock(mutex_);
    return maxConcurrentOperationCount_;
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    if (count < defaultMaxConcurrentOperationCount)
        throw std::invalid_argument(
            "dispatch: maxConcurrentOperationCount must be at least 0, or -1 for the default");
    std::lock_guard lock(mutex_);
    maxConcurrentOperationCount_ = count;
    startReadyOperations();
}

std::string OperationQueue::name() const {
    std::lock_guard lock(mutex_);
    return name_;
}

void OperationQueue::setName(std::string name) {
    std::lock_guard lock(mutex_);
    name_ = std::move(name);
}

void OperationQueue::operationChanged(Operation& operation, std::string_view key, Operation::Change change) {
    if (change != Operation::Change::did) return;
    if (key == Operation::finishedKey && operation.isFinished()) {
        remove(operation);
    } else if (key == Operation::readyKey) {
        std::lock_guard lock(mutex_);
        startReadyOperations();
    }
}

void OperationQueue::remove(Operation& operation) {
    std::lock_guard lock(mutex_);
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& candidate) {
        return candidate.operation == &operation;
    });
    if (entry == entries_.end()) return;
    operation.removeObserver(entry->observer);
    if (entry->started) --running_;
    entries_.erase(entry);
    startReadyOperations();
    if (entries_.empty()) emptied_.notify_all();
}

void OperationQueue::startReadyOperations() {
    for (Entry& entry : entries_) {
        if (running_ >= width()) return;
        if (entry.started || !entry.operation->isReady()) continue;
        entry.started = true;
        ++running_;
        WorkerPool::shared().submit([operation = entry.operation] { operation->start(); });
    }
}

std::size_t OperationQueue::width() const {
    if (maxConcurrentOperationCount_ != defaultMaxConcurrentOperationCount)
        return static_cast<std::size_t>(maxConcurrentOperationCount_);
    return std::max(2U, std::thread::hardware_concurrency());
}

}  // namespace dispatch
