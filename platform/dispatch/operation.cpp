#include "platform/dispatch/operation.h"

#include <algorithm>
#include <stdexcept>

#include "platform/objc/ref.h"

namespace dispatch {

void Operation::start() {
    if (isExecuting() || isFinished()) throw std::logic_error("dispatch: an operation can only start once");
    if (!isReady()) throw std::logic_error("dispatch: an operation cannot start before it is ready");
    if (isCancelled()) {
        setFinished(true);
        return;
    }
    setExecuting(true);
    main();
    setExecuting(false);
    setFinished(true);
}

void Operation::cancel() {
    if (!isCancelled()) change(cancelled_, cancelledKey, true);
}

Operation::ObserverId Operation::addObserver(Observer observer) {
    if (!observer) throw std::invalid_argument("dispatch: an operation observer must be callable");
    std::lock_guard lock(observersMutex_);
    observers_.emplace_back(++lastObserverId_, std::move(observer));
    return lastObserverId_;
}

void Operation::removeObserver(ObserverId id) {
    std::lock_guard lock(observersMutex_);
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Operation::willChangeValueForKey(std::string_view key) {
    announce(key, Change::will);
}

void Operation::didChangeValueForKey(std::string_view key) {
    announce(key, Change::did);
}

void Operation::setExecuting(bool executing) {
    change(executing_, executingKey, executing);
}

void Operation::setFinished(bool finished) {
    change(finished_, finishedKey, finished);
}

void Operation::change(std::atomic<bool>& flag, std::string_view key, bool value) {
    willChangeValueForKey(key);
    flag = value;
    didChangeValueForKey(key);
}

void Operation::announce(std::string_view key, Change change) {
    // An observer may release the last other reference (a queue letting a finished operation go), and may
    // add or remove observers; both must not pull the operation or the list from under this loop.
    const objc::Ref<Operation> keepAlive(this);
    std::vector<std::pair<ObserverId, Observer>> observers;
    {
        std::lock_guard lock(observersMutex_);
        observers = observers_;
    }
    for (const auto& [id, observer] : observers) observer(*this, key, change);
}

}  // namespace dispatch
