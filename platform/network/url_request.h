#pragma once
// What a load asks for: address, method, headers, body, cache policy and time limit, and the values that
// protocol classes attach to it (NSURLProtocol's property store), which travel with every copy.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/network/url.h"

enum class NSURLRequestCachePolicy : long {
    useProtocolCachePolicy = 0,
    reloadIgnoringLocalCacheData = 1,
    returnCacheDataElseLoad = 2,
    returnCacheDataDontLoad = 3,
};

class NSMutableURLRequest;

class NSURLRequest : public objc::Object {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    static constexpr double kDefaultTimeoutInterval = 60;

    static objc::Class staticClass();
    static objc::Ref<NSURLRequest> make(NSURL* url);

    NSURL* URL() const { return url_.get(); }
    const std::string& HTTPMethod() const { return method_; }
    const Headers& allHTTPHeaderFields() const { return headers_; }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const;  // any case
    NSData* HTTPBody() const { return body_.get(); }
    NSURLRequestCachePolicy cachePolicy() const { return cachePolicy_; }
    double timeoutInterval() const { return timeoutInterval_; }

    objc::Ref<NSURLRequest> copy() const;
    objc::Ref<NSMutableURLRequest> mutableCopy() const;

protected:
    friend class NSURLProtocol;
    void copyInto(NSURLRequest& other) const;

    objc::Ref<NSURL> url_;
    std::string method_ = "GET";
    Headers headers_;
    objc::Ref<NSData> body_;
    NSURLRequestCachePolicy cachePolicy_ = NSURLRequestCachePolicy::useProtocolCachePolicy;
    double timeoutInterval_ = kDefaultTimeoutInterval;
    objc::Ref<NSMutableDictionary> properties_;  // made on the first property set
};

class NSMutableURLRequest : public NSURLRequest {
public:
    static objc::Class staticClass();
    static objc::Ref<NSMutableURLRequest> make(NSURL* url);

    void setURL(NSURL* url) { url_ = url; }
    void setHTTPMethod(std::string method) { method_ = std::move(method); }
    // Replaces a field of the same name in any case.
    void setValueForHTTPHeaderField(std::string_view value, std::string_view name);
    void setHTTPBody(NSData* body) { body_ = body; }
    void setCachePolicy(NSURLRequestCachePolicy policy) { cachePolicy_ = policy; }
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }
};
