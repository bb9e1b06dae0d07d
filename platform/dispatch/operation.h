#pragma once
// A unit of work with the platform's operation life cycle: ready, executing, finished, perhaps cancelled.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/objc/object.h"

namespace dispatch {

class OperationQueue;

// Operations live on the heap, held by objc::Ref: queues and announcements retain them while they work.
class Operation : public objc::Object {
public:
    // Observers hear of every flag change twice, before and after, as key-value observing announces it.
    enum class Change { will, did };
    using Observer = std::function<void(Operation& operation, std::string_view key, Change change)>;
    using ObserverId = std::uint64_t;

    static constexpr std::string_view cancelledKey = "isCancelled";
    static constexpr std::string_view executingKey = "isExecuting";
    static constexpr std::string_view finishedKey = "isFinished";
    static constexpr std::string_view readyKey = "isReady";

    // Runs main on the calling thread and finishes; a cancelled operation finishes without running main.
    // An asynchronous operation overrides start, returns early and finishes later on its own.
    virtual void start();
    virtual void main() {}
    // Marks the operation cancelled; work that is running decides itself whether to stop.
    virtual void cancel();

    virtual bool isCancelled() const { return cancelled_; }
    virtual bool isExecuting() const { return executing_; }
    virtual bool isFinished() const { return finished_; }
    virtual bool isReady() const { return true; }
    virtual bool isAsynchronous() const { return false; }

    ObserverId addObserver(Observer observer);
    void removeObserver(ObserverId id);
    // A subclass that keeps its own flags announces their changes with these.
    void willChangeValueForKey(std::string_view key);
    void didChangeValueForKey(std::string_view key);

protected:
    void setExecuting(bool executing);
    void setFinished(bool finished);

private:
    friend class OperationQueue;

    void change(std::atomic<bool>& flag, std::string_view key, bool value);
    void announce(std::string_view key, Change change);

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> executing_{false};
    std::atomic<bool> finished_{false};
    // An operation belongs to one queue for good.
    std::atomic<bool> enqueued_{false};

    std::mutex observersMutex_;
    std::vector<std::pair<ObserverId, Observer>> observers_;
    ObserverId lastObserverId_ = 0;
};

}  // namespace dispatch
