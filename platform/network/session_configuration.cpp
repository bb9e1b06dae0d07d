/*
 * Registers NSURLSessionConfiguration with the runtime and implements its makers and its copy. The
 * C++ protocolClasses reads the list by sending the protocolClasses message, so it returns
 * whatever the registered method, or one exchanged for it, answers. copy makes an object of the
 * receiver's own runtime class and carries over all four fields.
 */
#include "platform/network/session_configuration.h"

// Holds the runtime faces as static functions; as a friend, it can read protocolClasses_ directly.
struct NSURLSessionConfigurationMethods {
    static objc::Ref<> protocolClasses(objc::Object* self, objc::SEL) {
        return static_cast<NSURLSessionConfiguration*>(self)->protocolClasses_;
    }
    static objc::Ref<> defaultConfiguration(objc::Object*, objc::SEL) {
        return NSURLSessionConfiguration::defaultSessionConfiguration();
    }
    static objc::Class define() {
        return objc::ClassBuilder<NSURLSessionConfiguration>("NSURLSessionConfiguration", objc::rootClass())
            .classMethod("defaultSessionConfiguration", defaultConfiguration)
            .method("protocolClasses", protocolClasses)
            .get();
    }
};

objc::Class NSURLSessionConfiguration::staticClass() {
    static const objc::Class cls = NSURLSessionConfigurationMethods::define();
    return cls;
}

objc::Ref<NSURLSessionConfiguration> NSURLSessionConfiguration::defaultSessionConfiguration() {
    return objc::make<NSURLSessionConfiguration>(staticClass());
}

objc::Ref<NSURLSessionConfiguration> NSURLSessionConfiguration::ephemeralSessionConfiguration() {
    auto configuration = defaultSessionConfiguration();
    configuration->ephemeral_ = true;
    return configuration;
}

objc::Ref<NSArray> NSURLSessionConfiguration::protocolClasses() const {
    // An answer that is nil or not an NSArray reads as an empty array.
    auto classes = objc::cast<NSArray>(objc::send<objc::Ref<>>(this, "protocolClasses"));
    return classes ? classes : NSArray::make();
}

objc::Ref<NSURLSessionConfiguration> NSURLSessionConfiguration::copy() const {
    auto copied = objc::make<NSURLSessionConfiguration>(objc::classOf(this));
    copied->ephemeral_ = ephemeral_;
    copied->cachePolicy_ = cachePolicy_;
    copied->timeoutForRequest_ = timeoutForRequest_;
    copied->protocolClasses_ = protocolClasses_;
    return copied;
}

namespace {
// Registers the class at static initialisation instead of on first use.
[[maybe_unused]] const objc::Class registered = NSURLSessionConfiguration::staticClass();
}  // namespace
