#pragma once
// How a session loads: cache and cookie behaviour, the time limits, and the protocol classes it offers a
// request to before loading it itself. `protocolClasses` is read through the runtime, so a method exchange
// on NSURLSessionConfiguration changes what every session offers.
#include "platform/foundation/nsarray.h"
#include "platform/network/url_request.h"

class NSURLSessionConfiguration : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSURLSessionConfiguration> defaultSessionConfiguration();
    // Keeps nothing on disk: no cache, no cookies, no credentials.
    static objc::Ref<NSURLSessionConfiguration> ephemeralSessionConfiguration();

    bool isEphemeral() const { return ephemeral_; }
    NSURLRequestCachePolicy requestCachePolicy() const { return cachePolicy_; }
    void setRequestCachePolicy(NSURLRequestCachePolicy policy) { cachePolicy_ = policy; }
    double timeoutIntervalForRequest() const { return timeoutForRequest_; }
    void setTimeoutIntervalForRequest(double seconds) { timeoutForRequest_ = seconds; }

    // The protocol classes, asked through the runtime; nil reads as none.
    objc::Ref<NSArray> protocolClasses() const;
    void setProtocolClasses(NSArray* classes) { protocolClasses_ = classes; }

    objc::Ref<NSURLSessionConfiguration> copy() const;

private:
    friend struct NSURLSessionConfigurationMethods;

    bool ephemeral_ = false;
    NSURLRequestCachePolicy cachePolicy_ = NSURLRequestCachePolicy::useProtocolCachePolicy;
    double timeoutForRequest_ = NSURLRequest::kDefaultTimeoutInterval;
    objc::Ref<NSArray> protocolClasses_ = NSArray::make();
};
