#pragma once
// Broadcasts within the process. Observers say which notifications they want (one name or all, one sender
// or any); a post calls each of them at once, on the posting thread, in the order they registered.
// Observers may post, register and remove from inside their callback; one removed during a post is skipped
// by it from then on (a call another thread has already begun runs to its end). A runtime exception an
// observer raises reaches the poster, and the observers after it are not called, as on the platform.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/notification.h"

class NSNotificationCenter : public objc::Object {
public:
    using Block = std::function<void(NSNotification*)>;

    static objc::Class staticClass();
    static NSNotificationCenter* defaultCenter();
    static objc::Ref<NSNotificationCenter> make();  // a centre of its own, apart from the default one

    // `name` nullopt: every name; `object` nil: any sender. The returned token is the observer to remove.
    objc::Ref<> addObserver(std::optional<std::string> name, objc::Object* object, Block block);
    // The target is held weakly: once it is gone it is not called, and its registration lapses.
    // It receives `selector` with the notification, so the method is "v@:@".
    void addObserver(objc::Object* target, objc::SEL selector, std::optional<std::string> name,
                     objc::Object* object);

    // Ends the registrations of `observer` (a target or a token); with a name or an object, only those.
    void removeObserver(const objc::Object* observer, const std::optional<std::string>& name = std::nullopt,
                        const objc::Object* object = nullptr);

    void post(std::string_view name, objc::Object* object = nullptr, NSDictionary* userInfo = nullptr);
    void post(NSNotification* notification);

private:
    struct Registration;
    using Registrations = std::vector<std::shared_ptr<Registration>>;

    NSNotificationCenter() = default;
    void add(std::shared_ptr<Registration> registration);

    std::mutex mutex_;
    Registrations registrations_;  // in registration order
};
