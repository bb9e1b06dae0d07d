#pragma once
// What a server answered: the address, status, header fields and what the body is said to be.
#include <optional>
#include <string>
#include <string_view>

#include "platform/network/url_request.h"

class NSHTTPURLResponse : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithURL:statusCode:HTTPVersion:headerFields:
    static objc::Ref<NSHTTPURLResponse> make(NSURL* url, long statusCode, NSURLRequest::Headers headers);

    NSURL* URL() const { return url_.get(); }
    long statusCode() const { return statusCode_; }
    const NSURLRequest::Headers& allHeaderFields() const { return headers_; }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const;  // any case
    // From Content-Type, without parameters, lower case; nothing without one.
    std::optional<std::string> MIMEType() const;
    // Content-Length, or -1 when the server did not say.
    long long expectedContentLength() const;

private:
    objc::Ref<NSURL> url_;
    long statusCode_ = 0;
    NSURLRequest::Headers headers_;
};
