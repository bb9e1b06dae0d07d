#include "platform/services/notification_center.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>
#include <variant>

namespace {

struct BlockRecipient {
    objc::Ref<> token;  // kept alive, so that its address names this registration alone
    NSNotificationCenter::Block block;
};

struct TargetRecipient {
    objc::WeakRef<objc::Object> target;
    objc::SEL selector;
};

// Moves the registrations `leaving` picks out of `list`; the rest keep their order.
template <class Registrations, class Predicate>
Registrations extract(Registrations& list, Predicate leaving) {
    auto firstLeaving =
        std::stable_partition(list.begin(), list.end(), [&](const auto& r) { return !leaving(*r); });
    Registrations out(std::make_move_iterator(firstLeaving), std::make_move_iterator(list.end()));
    list.erase(firstLeaving, list.end());
    return out;
}

}  // namespace

struct NSNotificationCenter::Registration {
    std::optional<std::string> name;
    // Identities are compared, never followed; the weak reference tells whether the sender still lives.
    const objc::Object* senderIdentity;
    objc::WeakRef<objc::Object> sender;
    const objc::Object* observerIdentity;
    std::variant<BlockRecipient, TargetRecipient> recipient;
    std::atomic<bool> active{true};

    bool wantsName(std::string_view posted) const { return !name || *name == posted; }

    bool wantsSender(const objc::Object* posted) {
        if (!senderIdentity) return true;
        objc::Ref<> alive = sender.lock();
        if (!alive) active = false;  // its sender is gone, so it can never match again
        return alive && alive.get() == posted;
    }

    bool isNamedBy(const objc::Object* observer, const std::optional<std::string>& removedName,
                   const objc::Object* object) const {
        return observerIdentity == observer && (!removedName || name == removedName) &&
               (!object || senderIdentity == object);
    }

    void deliver(NSNotification* notification) {
        if (auto* call = std::get_if<BlockRecipient>(&recipient)) return call->block(notification);
        auto& call = std::get<TargetRecipient>(recipient);
        if (auto target = call.target.lock())
            objc::send<void(objc::id)>(target.get(), call.selector, notification);
        else
            active = false;  // the target is gone; the registration lapses
    }
};

objc::Ref<NSNotificationCenter> NSNotificationCenter::make() {
    auto* center = new NSNotificationCenter;
    center->setIsa(staticClass());
    return objc::Ref<NSNotificationCenter>::adopt(center);
}

NSNotificationCenter* NSNotificationCenter::defaultCenter() {
    // Never destroyed: observers and posters may outlive any static of the process.
    static NSNotificationCenter* const center = make().leak();
    return center;
}

objc::Ref<> NSNotificationCenter::addObserver(std::optional<std::string> name, objc::Object* object,
                                              Block block) {
    if (!block) objc::raise("NSInvalidArgumentException", "a notification observer needs a block");
    objc::Ref<> token = objc::rootClass()->createInstance();
    add(std::shared_ptr<Registration>(
        new Registration{std::move(name), object, object, token, BlockRecipient{token, std::move(block)}}));
    return token;
}

void NSNotificationCenter::addObserver(objc::Object* target, objc::SEL selector,
                                       std::optional<std::string> name, objc::Object* object) {
    if (!target || !selector)
        objc::raise("NSInvalidArgumentException", "a notification observer needs a target and a selector");
    add(std::shared_ptr<Registration>(
        new Registration{std::move(name), object, object, target, TargetRecipient{target, selector}}));
}

void NSNotificationCenter::add(std::shared_ptr<Registration> registration) {
    Registrations lapsed;  // released after the lock: their last references may run arbitrary destructors
    std::lock_guard hold(mutex_);
    lapsed = extract(registrations_, [](const Registration& r) { return !r.active; });
    registrations_.push_back(std::move(registration));
}

void NSNotificationCenter::removeObserver(const objc::Object* observer,
                                          const std::optional<std::string>& name,
                                          const objc::Object* object) {
    Registrations removed;  // released after the lock, as in add
    std::lock_guard hold(mutex_);
    removed =
        extract(registrations_, [&](const Registration& r) { return r.isNamedBy(observer, name, object); });
    for (const auto& registration : removed)
        registration->active = false;  // posts under way skip it from now on
}

void NSNotificationCenter::post(std::string_view name, objc::Object* object, NSDictionary* userInfo) {
    post(NSNotification::make(name, object, userInfo));
}

void NSNotificationCenter::post(NSNotification* notification) {
    const std::string& name = notification->name()->utf8();
    Registrations recipients;
    {
        std::lock_guard hold(mutex_);
        std::copy_if(registrations_.begin(), registrations_.end(), std::back_inserter(recipients),
                     [&](const auto& r) { return r->wantsName(name); });
    }
    // Called without the lock, so a callback may post, register or remove.
    for (const auto& registration : recipients)
        if (registration->active && registration->wantsSender(notification->object()))
            registration->deliver(notification);
}

// ---- the runtime's view

namespace {

objc::Ref<> sharedCenter(objc::Object*, objc::SEL) {
    return NSNotificationCenter::defaultCenter();
}

void addTarget(NSNotificationCenter* self, objc::SEL, objc::Object* target, objc::SEL selector,
               objc::Object* name, objc::Object* object) {
    self->addObserver(target, selector, stringValue(name), object);
}

void removeAll(NSNotificationCenter* self, objc::SEL, objc::Object* observer) {
    self->removeObserver(observer);
}

void removeSome(NSNotificationCenter* self, objc::SEL, objc::Object* observer, objc::Object* name,
                objc::Object* object) {
    self->removeObserver(observer, stringValue(name), object);
}

void postNamed(NSNotificationCenter* self, objc::SEL, objc::Object* name, objc::Object* object,
               objc::Object* userInfo) {
    auto text = stringValue(name);
    if (!text) objc::raise("NSInvalidArgumentException", "a notification needs a name");
    self->post(*text, object, objc::cast<NSDictionary>(userInfo));
}

void postNamedWithoutInfo(NSNotificationCenter* self, objc::SEL cmd, objc::Object* name,
                          objc::Object* object) {
    postNamed(self, cmd, name, object, nullptr);
}

void postNotification(NSNotificationCenter* self, objc::SEL, objc::Object* notification) {
    auto* typed = objc::cast<NSNotification>(notification);
    if (!typed) objc::raise("NSInvalidArgumentException", "only a notification can be posted");
    self->post(typed);
}

}  // namespace

objc::Class NSNotificationCenter::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSNotificationCenter>("NSNotificationCenter", objc::rootClass())
            .classMethod("defaultCenter", sharedCenter)
            .method("addObserver:selector:name:object:", addTarget)
            .method("removeObserver:", removeAll)
            .method("removeObserver:name:object:", removeSome)
            .method("postNotificationName:object:userInfo:", postNamed)
            .method("postNotificationName:object:", postNamedWithoutInfo)
            .method("postNotification:", postNotification)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registeredCenter = NSNotificationCenter::staticClass();
}  // namespace
