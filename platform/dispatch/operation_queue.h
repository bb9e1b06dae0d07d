#pragma once
// Runs operations on worker threads, at most maxConcurrentOperationCount at once, in the order they were
// added among those that are ready. An operation leaves the queue when it reports itself finished.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dispatch/block.h"
#include "platform/dispatch/operation.h"
#include "platform/objc/ref.h"

namespace dispatch {

// Created with objc::Ref<OperationQueue>::adopt(new OperationQueue); each queued operation retains it.
class OperationQueue : public objc::Object {
public:
    // Lets the system choose how many operations run at once.
    static constexpr int defaultMaxConcurrentOperationCount = -1;

    void addOperation(const objc::Ref<Operation>& operation);
    void addOperationWithBlock(Block work);
    void cancelAllOperations();
    void waitUntilAllOperationsAreFinished();

    // Operations added and not yet finished, running or not.
    std::size_t operationCount() const;
    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int count);
    std::string name() const;
    void setName(std::string name);

private:
    struct Entry {
        objc::Ref<Operation> operation;
        Operation::ObserverId observer;
        bool started;
    };

    void operationChanged(Operation& operation, std::string_view key, Operation::Change change);
    void remove(Operation& operation);
    // Starts ready operations while there is room; called with mutex_ held.
    void startReadyOperations();
    std::size_t width() const;

    mutable std::mutex mutex_;
    std::condition_variable emptied_;
    std::vector<Entry> entries_;
    std::size_t running_ = 0;
    int maxConcurrentOperationCount_ = defaultMaxConcurrentOperationCount;
    std::string name_;
};

}  // namespace dispatch
