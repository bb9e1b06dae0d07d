#pragma once
// The app's location service: it owns a platform location manager, asks for permission, and turns each batch
// of fixes into the older single-fix callback locationManager:didUpdateToLocation:fromLocation:, where it
// keeps the location it will use (sending it with a message, showing it on a map).
#include <functional>
#include <vector>

#include "platform/device/location.h"

namespace host {

class MMLocationMgr : public objc::Object {
public:
    static constexpr const char* kClassName = "MMLocationMgr";
    static objc::Class staticClass();
    static objc::Ref<MMLocationMgr> make();

    void start();
    void stop();
    CLLocationManager* manager() const { return manager_.get(); }
    // The coordinates of the locations the app took, read as the app reads them (through coordinate).
    const std::vector<CLLocationCoordinate2D>& used() const { return used_; }
    // Told of each location the app takes, as it takes it.
    void onUse(std::function<void(CLLocationCoordinate2D)> observer) { observer_ = std::move(observer); }

private:
    friend struct MMLocationMgrMethods;
    objc::Ref<CLLocationManager> manager_;
    objc::Ref<CLLocation> last_;
    std::vector<CLLocationCoordinate2D> used_;
    std::function<void(CLLocationCoordinate2D)> observer_;
};

}  // namespace host
