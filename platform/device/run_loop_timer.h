#pragma once
// NSTimer on the main run loop: a target and an action, once or repeating, fired on the main queue while it
// is scheduled in a mode. The main run loop always runs in its default mode, so a timer in the default or
// the common modes fires. A timer keeps its target until it is invalidated; fires stop while the app is
// suspended (repeating_timer.h).
#include <memory>
#include <set>
#include <string>

#include "platform/device/repeating_timer.h"
#include "platform/foundation/nsstring.h"
#include "platform/objc/runtime.h"

inline constexpr const char* NSDefaultRunLoopMode = "kCFRunLoopDefaultMode";
inline constexpr const char* NSRunLoopCommonModes = "kCFRunLoopCommonModes";

class NSTimer : public objc::Object {
public:
    static objc::Class staticClass();
    // scheduledTimerWithTimeInterval:target:selector:userInfo:repeats: (in the default mode).
    static objc::Ref<NSTimer> scheduled(double interval, objc::Object* target, objc::SEL action,
                                        objc::Object* userInfo, bool repeats);

    void fire() { objc::send<void>(this, "fire"); }
    void invalidate() { objc::send<void>(this, "invalidate"); }
    bool isValid() const { return objc::send<bool>(this, "isValid"); }
    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    const std::set<std::string>& modes() const { return modes_; }

private:
    friend struct NSTimerMethods;
    friend struct NSRunLoopMethods;
    void scheduleIn(std::string mode);
    void tick();

    double interval_ = 0, tolerance_ = 0;
    bool repeats_ = false, valid_ = true;
    objc::Ref<> target_, userInfo_;
    objc::SEL action_ = nullptr;
    std::set<std::string> modes_;
    std::shared_ptr<device::RepeatingTimer> source_;
};

class NSRunLoop : public objc::Object {
public:
    static objc::Class staticClass();
    static NSRunLoop* mainRunLoop();
    void addTimer(NSTimer* timer, std::string_view mode) {
        objc::send<void(objc::id, objc::id)>(this, "addTimer:forMode:", timer, NSString::make(mode).get());
    }
};
