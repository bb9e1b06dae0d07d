#include "host/location_manager.h"

#include "host/host_class.h"
#include "platform/foundation/foundation.h"

namespace host {

struct MMLocationMgrMethods {
    static MMLocationMgr* mgr(objc::Object* self) { return static_cast<MMLocationMgr*>(self); }

    static void didUpdateLocations(objc::Object* self, objc::SEL, objc::Object* manager,
                                   objc::Object* locations) {
        auto* list = objc::cast<NSArray>(locations);
        if (!list || list->items().empty()) return;
        objc::Ref<> previous = mgr(self)->last_;
        for (const auto& location : list->items()) {
            objc::send<void(objc::id, objc::id, objc::id)>(
                self, "locationManager:didUpdateToLocation:fromLocation:", manager, location.get(),
                previous.get());
            previous = location;
        }
    }
    static void didUpdateToLocation(objc::Object* self, objc::SEL, objc::Object*, objc::Object* location,
                                    objc::Object*) {
        auto* fix = objc::cast<CLLocation>(location);
        if (!fix) return;
        mgr(self)->last_ = fix;
        mgr(self)->used_.push_back(fix->coordinate());
        if (mgr(self)->observer_) mgr(self)->observer_(mgr(self)->used_.back());
    }

    static objc::Class define() {
        return HostClass<MMLocationMgr>(MMLocationMgr::kClassName, objc::rootClass())
            .method("locationManager:didUpdateLocations:", didUpdateLocations)
            .method("locationManager:didUpdateToLocation:fromLocation:", didUpdateToLocation)
            .get();
    }
};

objc::Class MMLocationMgr::staticClass() {
    static const objc::Class cls = MMLocationMgrMethods::define();
    return cls;
}

objc::Ref<MMLocationMgr> MMLocationMgr::make() {
    auto made = objc::cast<MMLocationMgr>(requireClass<MMLocationMgr>()->createInstance());
    made->manager_ = CLLocationManager::make();
    made->manager_->setDelegate(made.get());
    return made;
}

void MMLocationMgr::start() {
    objc::send<void>(manager_.get(), "requestWhenInUseAuthorization");
    manager_->startUpdatingLocation();
}
void MMLocationMgr::stop() {
    manager_->stopUpdatingLocation();
}

}  // namespace host
