#include "platform/device/run_loop_timer.h"

#include <algorithm>

#include "platform/foundation/foundation.h"

struct NSTimerMethods {
    static NSTimer* timer(objc::Object* self) { return static_cast<NSTimer*>(self); }

    static objc::Ref<NSTimer> make(double interval, objc::Object* target, objc::SEL action,
                                   objc::Object* userInfo, bool repeats) {
        auto made = objc::cast<NSTimer>(NSTimer::staticClass()->createInstance());
        // As on the platform, a repeating timer's interval is at least 0.1 ms.
        made->interval_ = repeats ? std::max(interval, 0.0001) : std::max(interval, 0.0);
        made->target_ = target;
        made->action_ = action;
        made->userInfo_ = userInfo;
        made->repeats_ = repeats;
        return made;
    }
    static objc::Ref<> timerWith(objc::Object*, objc::SEL, double interval, objc::Object* target,
                                 objc::SEL action, objc::Object* userInfo, bool repeats) {
        return make(interval, target, action, userInfo, repeats);
    }
    static objc::Ref<> scheduledWith(objc::Object*, objc::SEL, double interval, objc::Object* target,
                                     objc::SEL action, objc::Object* userInfo, bool repeats) {
        auto made = make(interval, target, action, userInfo, repeats);
        made->scheduleIn(NSDefaultRunLoopMode);
        return made;
    }

    static void fire(objc::Object* self, objc::SEL) { timer(self)->tick(); }
    static void invalidate(objc::Object* self, objc::SEL) {
        NSTimer* t = timer(self);
        if (!t->valid_) return;
        t->valid_ = false;
        if (t->source_) t->source_->cancel();
        t->source_.reset();
        t->target_ = nullptr;
        t->userInfo_ = nullptr;
    }
    static bool isValid(objc::Object* self, objc::SEL) { return timer(self)->valid_; }
    static double timeInterval(objc::Object* self, objc::SEL) {
        return timer(self)->repeats_ ? timer(self)->interval_ : 0;
    }
    static objc::Ref<> userInfo(objc::Object* self, objc::SEL) { return timer(self)->userInfo_; }
    static double tolerance(objc::Object* self, objc::SEL) { return timer(self)->tolerance_; }
    static void setTolerance(objc::Object* self, objc::SEL, double t) {
        timer(self)->tolerance_ = std::max(t, 0.0);
    }

    static objc::Class define() {
        return objc::ClassBuilder<NSTimer>("NSTimer", objc::rootClass())
            .classMethod("timerWithTimeInterval:target:selector:userInfo:repeats:", timerWith)
            .classMethod("scheduledTimerWithTimeInterval:target:selector:userInfo:repeats:", scheduledWith)
            .method("fire", fire)
            .method("invalidate", invalidate)
            .method("isValid", isValid)
            .method("timeInterval", timeInterval)
            .method("userInfo", userInfo)
            .method("tolerance", tolerance)
            .method("setTolerance:", setTolerance)
            .get();
    }
};

objc::Class NSTimer::staticClass() {
    static const objc::Class cls = NSTimerMethods::define();
    return cls;
}

objc::Ref<NSTimer> NSTimer::scheduled(double interval, objc::Object* target, objc::SEL action,
                                      objc::Object* userInfo, bool repeats) {
    return objc::send<objc::Ref<NSTimer>(double, objc::id, objc::SEL, objc::id, bool)>(
        staticClass(), "scheduledTimerWithTimeInterval:target:selector:userInfo:repeats:", interval, target,
        action, userInfo, repeats);
}

// The first mode starts the clock; more modes change nothing, as the main run loop runs in one mode. The run
// loop keeps a scheduled timer alive until it is invalidated.
void NSTimer::scheduleIn(std::string mode) {
    if (!valid_) return;
    modes_.insert(std::move(mode));
    if (source_) return;
    source_ = device::RepeatingTimer::start(interval_, interval_, tolerance_,
                                            [self = objc::Ref<NSTimer>(this)] { self->tick(); });
}

// The action gets the timer when its selector takes an argument. A one-shot timer is done after its fire.
void NSTimer::tick() {
    if (!valid_) return;
    objc::Ref<NSTimer> keep(this);
    objc::Ref<> target = target_;
    if (objc::selName(action_).ends_with(':'))
        objc::send<void(objc::id)>(target.get(), action_, this);
    else
        objc::send<void>(target.get(), action_);
    if (!repeats_) invalidate();
}

struct NSRunLoopMethods {
    static objc::Ref<> mainRunLoop(objc::Object*, objc::SEL) { return objc::Ref<>(NSRunLoop::mainRunLoop()); }
    static void addTimer(objc::Object*, objc::SEL, objc::Object* timer, objc::Object* mode) {
        auto* t = objc::cast<NSTimer>(timer);
        auto name = stringValue(mode);
        if (t && name) t->scheduleIn(*name);
    }
    static objc::Class define() {
        return objc::ClassBuilder<NSRunLoop>("NSRunLoop", objc::rootClass())
            .classMethod("mainRunLoop", mainRunLoop)
            .classMethod("currentRunLoop", mainRunLoop)
            .method("addTimer:forMode:", addTimer)
            .get();
    }
};

objc::Class NSRunLoop::staticClass() {
    static const objc::Class cls = NSRunLoopMethods::define();
    return cls;
}

NSRunLoop* NSRunLoop::mainRunLoop() {
    static NSRunLoop* const loop = [] {
        auto* l = new NSRunLoop;
        l->setIsa(staticClass());
        return l;
    }();
    return loop;
}

namespace {
[[maybe_unused]] const objc::Class registered[] = {NSTimer::staticClass(), NSRunLoop::staticClass()};
}  // namespace
