/*
 * Decides when the backgrounded app counts as suspended, and tells observers. One process-wide
 * Suspension listens for the app leaving and returning to the screen and for background tasks
 * ending. Leaving starts a grace timer on the main queue. After the grace, the app is suspended
 * once no holder and no background task remains. Coming back clears the flags and ends the
 * suspension at once. State sits under one mutex, and observers are called after it is released.
 */
#include "platform/device/app_suspension.h"

#include <mutex>
#include <set>
#include <vector>

#include "platform/dispatch/main_queue.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/application.h"
#include "platform/uikit/background_tasks.h"

namespace device {
namespace {

class Suspension {
public:
    static Suspension& shared() {
        // Never deleted, because the notification and task observers capture this and must outlive
        // every callback.
        static Suspension* const suspension = new Suspension;  // observers registered below live as long
        return *suspension;
    }

    bool suspended() {
        std::lock_guard lock(mutex_);
        return suspended_;
    }
    void hold(const void* holder) {
        std::lock_guard lock(mutex_);
        holders_.insert(holder);
    }
    void release(const void* holder) {
        {
            std::lock_guard lock(mutex_);
            holders_.erase(holder);
        }
        // Only a release can make the app idle, so only a release asks. Holders form a set, so a
        // repeated hold or release of one holder counts once.
        reconsiderSoon();
    }
    void addObserver(std::function<void(bool)> observer) {
        std::lock_guard lock(mutex_);
        observers_.push_back(std::move(observer));
    }

private:
    Suspension() {
        auto* center = NSNotificationCenter::defaultCenter();
        center->addObserver(UIApplicationDidEnterBackgroundNotification, nullptr, [this](NSNotification*) {
            long period;
            {
                std::lock_guard lock(mutex_);
                period = ++period_;
                inBackground_ = true;
                graceOver_ = false;
            }
            // The period captured here lets endGrace tell whether this stay is still the current
            // one. Leave (period 1), return (2), leave (3): the first timer carries 1, which no
            // longer matches, so it does nothing.
            dispatch::mainQueue().after(kSuspensionGrace, [this, period] { endGrace(period); });
        });
        center->addObserver(UIApplicationWillEnterForegroundNotification, nullptr, [this](NSNotification*) {
            {
                std::lock_guard lock(mutex_);
                ++period_;
                inBackground_ = graceOver_ = false;
            }
            change(false);
        });
        uikit::addBackgroundTaskObserver([this](uikit::BackgroundTaskEvent event, unsigned long) {
            if (event == uikit::BackgroundTaskEvent::ended) reconsiderSoon();
        });
    }

    void endGrace(long period) {
        {
            std::lock_guard lock(mutex_);
            if (period != period_) return;
            graceOver_ = true;
        }
        reconsider();
    }
    // Once the work in hand is done: an app that ends one task and begins the next in one go is not idle.
    void reconsiderSoon() {
        dispatch::mainQueue().async([this] { reconsider(); });
    }
    void reconsider() {
        bool idle;
        {
            std::lock_guard lock(mutex_);
            idle = inBackground_ && graceOver_ && holders_.empty();
        }
        if (idle && uikit::runningBackgroundTasks() == 0) change(true);
    }
    void change(bool suspended) {
        std::vector<std::function<void(bool)>> observers;
        {
            std::lock_guard lock(mutex_);
            if (suspended_ == suspended) return;
            suspended_ = suspended;
            // Copied so observers run without the mutex held. An observer added during a
            // notification hears only of later changes.
            observers = observers_;
        }
        for (const auto& observer : observers) observer(suspended);
    }

    std::mutex mutex_;
    bool inBackground_ = false, graceOver_ = false, suspended_ = false;
    long period_ = 0;  // each stay in the background; a grace that ends after the app came back is void
    std::set<const void*> holders_;
    std::vector<std::function<void(bool)>> observers_;
};

// Builds the singleton at static initialization, so its observers are in place before the first
// lifecycle notification.
[[maybe_unused]] const bool registered = (Suspension::shared(), true);

}  // namespace

bool isSuspended() {
    return Suspension::shared().suspended();
}
void holdAwake(const void* holder) {
    Suspension::shared().hold(holder);
}
void releaseAwake(const void* holder) {
    Suspension::shared().release(holder);
}
void addSuspensionObserver(std::function<void(bool)> observer) {
    Suspension::shared().addObserver(std::move(observer));
}

}  // namespace device
