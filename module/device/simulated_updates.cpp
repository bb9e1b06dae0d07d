// One repeating timer per location manager, keyed by the manager's address. A timer whose manager has gone is
// cancelled and dropped at its next fire, so the table holds only live managers. The table is guarded: hosts
// start location managers from more than one thread.
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "module/device/location_wobble.h"
#include "module/device/virtual_location.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"

namespace zn::virtual_location {
namespace {

std::uint32_t randomWord() {
    static std::mutex mutex;
    static std::mt19937 engine{std::random_device{}()};
    std::lock_guard lock(mutex);
    return static_cast<std::uint32_t>(engine());
}

void deliverOne(CLLocationManager* manager) {
    auto delegate = manager->delegate();
    if (!objc::respondsToSelector(delegate.get(), objc::sel("locationManager:didUpdateLocations:"))) return;
    auto fix = CLLocation::make(wobbled(storedPoint(), randomWord(), randomWord()), kAltitude,
                                kHorizontalAccuracy, kVerticalAccuracy, 0, 0, NSDate::now().get());
    objc::send<void(objc::id, objc::id)>(delegate.get(), "locationManager:didUpdateLocations:", manager,
                                         NSArray::make({fix}).get());
}

class UpdateTimers {
public:
    static UpdateTimers& shared() {
        static UpdateTimers* const timers = new UpdateTimers;
        return *timers;
    }

    void start(CLLocationManager* manager) {
        const std::string key = addressOf(manager);
        objc::WeakRef<CLLocationManager> weak(manager);
        std::lock_guard lock(mutex_);
        if (auto found = timers_.find(key); found != timers_.end()) found->second.timer->cancel();
        const std::uint64_t serial = ++started_;
        timers_[key] = {device::RepeatingTimer::start(kUpdateInterval, kUpdateInterval, kUpdateLeeway,
                                                      [this, weak, key, serial] { fire(weak, key, serial); }),
                        serial};
    }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return timers_.size();
    }

private:
    static std::string addressOf(const void* manager) {
        char text[32];
        std::snprintf(text, sizeof text, "%p", manager);
        return text;
    }

    void fire(const objc::WeakRef<CLLocationManager>& weak, const std::string& key, std::uint64_t serial) {
        auto manager = weak.lock();
        if (!manager) {
            drop(key, serial);
            return;
        }
        if (isOn()) deliverOne(manager.get());
    }
    // Only the timer that fired: a new manager at the gone one's address may have started a timer of its own
    // on another thread while this fire was on its way.
    void drop(const std::string& key, std::uint64_t serial) {
        std::lock_guard lock(mutex_);
        auto found = timers_.find(key);
        if (found == timers_.end() || found->second.serial != serial) return;
        found->second.timer->cancel();
        timers_.erase(found);
    }

    struct Entry {
        std::shared_ptr<device::RepeatingTimer> timer;
        std::uint64_t serial = 0;  // which start made it
    };
    std::mutex mutex_;
    std::map<std::string, Entry> timers_;
    std::uint64_t started_ = 0;
};

}  // namespace

void startSimulatedUpdates(CLLocationManager* manager) {
    dispatch::mainQueue().async([keep = objc::Ref<CLLocationManager>(manager)] { deliverOne(keep.get()); });
    UpdateTimers::shared().start(manager);
}

std::size_t simulatedUpdateCount() {
    return UpdateTimers::shared().count();
}

}  // namespace zn::virtual_location
