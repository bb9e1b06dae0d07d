/*
 * Keeps the process-wide list of registered protocol classes, guarded by one mutex, and defines
 * the NSURLProtocol base class whose runtime methods give the default answers: canInitWithRequest:
 * is false, the canonical request is the request itself, and startLoading and stopLoading do
 * nothing. The property store lives in a lazily made dictionary on each request; the class methods
 * bridge runtime arguments to the static C++ functions, which skip wrongly typed or missing
 * arguments.
 */
#include "platform/network/url_protocol.h"

#include <algorithm>
#include <mutex>

#include "platform/foundation/nsstring.h"

namespace {

std::mutex registryMutex;
// The function-local static avoids depending on the order of static initialization; every access
// below holds registryMutex.
std::vector<objc::Class>& registry() {
    static std::vector<objc::Class> classes;
    return classes;
}

}  // namespace

struct NSURLProtocolMethods {
    static bool registerClass(objc::Object*, objc::SEL, objc::Class cls) {
        return NSURLProtocol::registerClass(cls);
    }
    static bool canInitWithRequest(objc::Object*, objc::SEL, objc::Object*) { return false; }
    static objc::Ref<> canonicalRequestForRequest(objc::Object*, objc::SEL, objc::Object* request) {
        return request;
    }
    static objc::Ref<> propertyForKey(objc::Object*, objc::SEL, NSString* key, objc::Object* request) {
        auto* typed = objc::cast<NSURLRequest>(request);
        // A nil key or an object that is not an NSURLRequest gives nil.
        return key && typed ? NSURLProtocol::propertyForKey(key->utf8(), typed) : nullptr;
    }
    static void setProperty(objc::Object*, objc::SEL, objc::Object* value, NSString* key,
                            objc::Object* request) {
        // Only a mutable request can take a property; anything else is ignored.
        if (auto* typed = objc::cast<NSMutableURLRequest>(request); typed && key)
            NSURLProtocol::setProperty(value, key->utf8(), typed);
    }
    // The cached-response argument is not stored. A request object that is not an NSURLRequest
    // leaves request_ null.
    static objc::Ref<> initWithRequest(objc::Object* self, objc::SEL, objc::Object* request, objc::Object*,
                                       objc::Object* client) {
        auto* protocol = static_cast<NSURLProtocol*>(self);
        protocol->request_ = objc::cast<NSURLRequest>(request);
        protocol->client_ = client;
        return self;
    }
    static objc::Ref<> request(objc::Object* self, objc::SEL) {
        return static_cast<NSURLProtocol*>(self)->request_;
    }
    static objc::Ref<> client(objc::Object* self, objc::SEL) {
        return static_cast<NSURLProtocol*>(self)->client_;
    }
    static void nothing(objc::Object*, objc::SEL) {}

    static objc::Class define() {
        return objc::ClassBuilder<NSURLProtocol>("NSURLProtocol", objc::rootClass())
            .classMethod("registerClass:", registerClass)
            .classMethod("canInitWithRequest:", canInitWithRequest)
            .classMethod("canonicalRequestForRequest:", canonicalRequestForRequest)
            .classMethod("propertyForKey:inRequest:", propertyForKey)
            .classMethod("setProperty:forKey:inRequest:", setProperty)
            .method("initWithRequest:cachedResponse:client:", initWithRequest)
            .method("request", request)
            .method("client", client)
            .method("startLoading", nothing)
            .method("stopLoading", nothing)
            .get();
    }
};

objc::Class NSURLProtocol::staticClass() {
    static const objc::Class cls = NSURLProtocolMethods::define();
    return cls;
}

bool NSURLProtocol::registerClass(objc::Class cls) {
    // Rejects a null class or one outside the NSURLProtocol hierarchy before taking the lock.
    if (!cls || !cls->isSubclassOf(staticClass())) return false;
    std::lock_guard lock(registryMutex);
    auto& classes = registry();
    // Removing any earlier entry first keeps each class once and moves a re-registered class to
    // the front, so it is asked first.
    classes.erase(std::remove(classes.begin(), classes.end(), cls), classes.end());
    classes.insert(classes.begin(), cls);
    return true;
}

void NSURLProtocol::unregisterClass(objc::Class cls) {
    std::lock_guard lock(registryMutex);
    auto& classes = registry();
    classes.erase(std::remove(classes.begin(), classes.end(), cls), classes.end());
}

std::vector<objc::Class> NSURLProtocol::registeredClasses() {
    std::lock_guard lock(registryMutex);
    // Returns a copy, so callers can walk the list without holding the lock while others register.
    return registry();
}

objc::Ref<> NSURLProtocol::propertyForKey(std::string_view key, const NSURLRequest* request) {
    return request && request->properties_ ? request->properties_->objectForKey(key) : nullptr;
}

void NSURLProtocol::setProperty(objc::Object* value, std::string_view key, NSMutableURLRequest* request) {
    // A null value is ignored rather than clearing the key; removeProperty does that.
    if (!request || !value) return;
    // The dictionary is made only on the first set; until then lookups return nil.
    if (!request->properties_) request->properties_ = NSMutableDictionary::make();
    request->properties_->setObject(value, key);
}

void NSURLProtocol::removeProperty(std::string_view key, NSMutableURLRequest* request) {
    if (request && request->properties_) request->properties_->removeObjectForKey(key);
}

namespace {
// Defining the class during static initialization makes it available to the runtime before any
// registration.
[[maybe_unused]] const objc::Class registered = NSURLProtocol::staticClass();
}  // namespace
