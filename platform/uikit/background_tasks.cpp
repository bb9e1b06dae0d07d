#include "platform/uikit/background_tasks.h"

#include <cfloat>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/application.h"

namespace {

class BackgroundTasks {
public:
    static BackgroundTasks& shared() {
        static BackgroundTasks tasks;
        return tasks;
    }

    unsigned long begin(NSBlock* expirationHandler) {
        unsigned long task;
        {
            std::lock_guard lock(mutex_);
            if (refused_) return UIBackgroundTaskInvalid;
            task = nextTask_++;
            running_.emplace(task, expirationHandler);
            // Asked for after the time ran out, it expires at once.
            if (deadline_ && remaining() == 0) scheduleExpiry(0);
        }
        tell(uikit::BackgroundTaskEvent::begun, task);
        return task;
    }
    void end(unsigned long task) {
        bool ended;
        {
            std::lock_guard lock(mutex_);
            ended = running_.erase(task) > 0;
        }
        if (ended) tell(uikit::BackgroundTaskEvent::ended, task);
    }
    void refuse(bool refused) {
        std::lock_guard lock(mutex_);
        refused_ = refused;
    }
    std::size_t running() {
        std::lock_guard lock(mutex_);
        return running_.size();
    }
    void addObserver(std::function<void(uikit::BackgroundTaskEvent, unsigned long)> observer) {
        std::lock_guard lock(observerMutex_);
        observers_.push_back(std::move(observer));
    }
    double timeRemaining() {
        std::lock_guard lock(mutex_);
        return deadline_ ? remaining() : DBL_MAX;
    }

private:
    BackgroundTasks() = default;

public:
    void startTime() {
        std::lock_guard lock(mutex_);
        ++period_;
        deadline_ = dispatch::now() + uikit::kBackgroundTimeAllowance;
        scheduleExpiry(uikit::kBackgroundTimeAllowance);
    }
    void stopTime() {
        std::lock_guard lock(mutex_);
        ++period_;
        deadline_.reset();
    }

private:
    double remaining() const { return std::max(0.0, *deadline_ - dispatch::now()); }

    void scheduleExpiry(double seconds) {
        dispatch::mainQueue().after(seconds, [this, period = period_] { expire(period); });
    }
    // Handlers run outside the lock: each is expected to end its task.
    void expire(long period) {
        std::map<unsigned long, objc::Ref<NSBlock>> expiring;
        {
            std::lock_guard lock(mutex_);
            if (period != period_) return;
            expiring = running_;
        }
        for (const auto& [task, handler] : expiring) {
            tell(uikit::BackgroundTaskEvent::expiring, task);
            invokeBlock(handler.get());
        }
    }
    void tell(uikit::BackgroundTaskEvent event, unsigned long task) {
        std::vector<std::function<void(uikit::BackgroundTaskEvent, unsigned long)>> observers;
        {
            std::lock_guard lock(observerMutex_);
            observers = observers_;
        }
        for (const auto& observer : observers) observer(event, task);
    }

    std::mutex mutex_;
    unsigned long nextTask_ = UIBackgroundTaskInvalid + 1;
    std::map<unsigned long, objc::Ref<NSBlock>> running_;
    std::optional<double> deadline_;  // while in the background
    bool refused_ = false;
    long period_ = 0;  // each stay in the background is one; a late expiry of an old one is void
    std::mutex observerMutex_;
    std::vector<std::function<void(uikit::BackgroundTaskEvent, unsigned long)>> observers_;
};

struct UIApplicationBackgroundMethods {
    static unsigned long begin(objc::Object*, objc::SEL, NSBlock* expirationHandler) {
        return BackgroundTasks::shared().begin(expirationHandler);
    }
    static void end(objc::Object*, objc::SEL, unsigned long task) { BackgroundTasks::shared().end(task); }
    static double remaining(objc::Object*, objc::SEL) { return BackgroundTasks::shared().timeRemaining(); }

    static objc::Class extend() {
        objc::Class app = UIApplication::staticClass();
        objc::addMethod(app, objc::sel("beginBackgroundTaskWithExpirationHandler:"), begin);
        objc::addMethod(app, objc::sel("endBackgroundTask:"), end);
        objc::addMethod(app, objc::sel("backgroundTimeRemaining"), remaining);
        BackgroundTasks::shared();
        return app;
    }
};

[[maybe_unused]] const objc::Class registered = UIApplicationBackgroundMethods::extend();

}  // namespace

namespace uikit {

void addBackgroundTaskObserver(std::function<void(BackgroundTaskEvent, unsigned long)> observer) {
    BackgroundTasks::shared().addObserver(std::move(observer));
}
std::size_t runningBackgroundTasks() {
    return BackgroundTasks::shared().running();
}
void backgroundTimeStarts() {
    BackgroundTasks::shared().startTime();
}
void backgroundTimeStops() {
    BackgroundTasks::shared().stopTime();
}
void setBackgroundTasksRefused(bool refused) {
    BackgroundTasks::shared().refuse(refused);
}

}  // namespace uikit
