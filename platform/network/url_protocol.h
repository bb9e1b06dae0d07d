#pragma once
// Protocol classes: a registered or configured subclass that answers canInitWithRequest: takes a load over
// and reports what it got to its client, which passes it on to the task as if the network had answered.
// Everything the loading system asks of a protocol goes through the runtime, so subclasses override by
// selector: canInitWithRequest:, canonicalRequestForRequest: (class), startLoading, stopLoading.
#include <string_view>
#include <vector>

#include "platform/network/url_request.h"

class NSURLProtocol : public objc::Object {
public:
    static objc::Class staticClass();

    // registerClass:: later registrations are asked first. False for a class that is not a protocol class.
    static bool registerClass(objc::Class cls);
    static void unregisterClass(objc::Class cls);
    static std::vector<objc::Class> registeredClasses();

    // The property store: values a protocol hangs on a request; copies of the request carry them.
    static objc::Ref<> propertyForKey(std::string_view key, const NSURLRequest* request);
    static void setProperty(objc::Object* value, std::string_view key, NSMutableURLRequest* request);
    static void removeProperty(std::string_view key, NSMutableURLRequest* request);

    NSURLRequest* request() const { return request_.get(); }
    // Answers the URLProtocol:… client messages.
    objc::Object* client() const { return client_.get(); }

private:
    friend struct NSURLProtocolMethods;
    objc::Ref<NSURLRequest> request_;
    objc::Ref<> client_;
};

// Cache storage policies a protocol passes with its response.
enum class NSURLCacheStoragePolicy : long { allowed = 0, allowedInMemoryOnly = 1, notAllowed = 2 };
