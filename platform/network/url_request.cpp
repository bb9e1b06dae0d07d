/*
 * Defines the NSURLRequest runtime class and its mutable subclass, and implements case-insensitive
 * header lookup and update and deep-enough copying. Requests start with only a URL and take the
 * defaults declared on their fields. copy and mutableCopy share copyInto, which gives each copy
 * its own header list and its own property dictionary.
 */
#include "platform/network/url_request.h"

#include <strings.h>

#include "platform/foundation/nsstring.h"

namespace {
bool sameName(std::string_view a, std::string_view b) {
    // Lengths must match before the ASCII case-insensitive compare, so a prefix never matches.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

struct NSURLRequestMethods {
    static objc::Ref<> URL(objc::Object* self, objc::SEL) { return static_cast<NSURLRequest*>(self)->URL(); }
    static objc::Ref<> HTTPMethod(objc::Object* self, objc::SEL) {
        return NSString::make(static_cast<NSURLRequest*>(self)->HTTPMethod());
    }
    static objc::Class define() {
        return objc::ClassBuilder<NSURLRequest>("NSURLRequest", objc::rootClass())
            .method("URL", URL)
            .method("HTTPMethod", HTTPMethod)
            .get();
    }
};

objc::Class NSURLRequest::staticClass() {
    static const objc::Class cls = NSURLRequestMethods::define();
    return cls;
}

objc::Class NSMutableURLRequest::staticClass() {
    // In the runtime, the mutable class is a subclass of NSURLRequest, so casts to NSURLRequest
    // accept either.
    static const objc::Class cls =
        objc::ClassBuilder<NSMutableURLRequest>("NSMutableURLRequest", NSURLRequest::staticClass()).get();
    return cls;
}

objc::Ref<NSURLRequest> NSURLRequest::make(NSURL* url) {
    auto request = objc::make<NSURLRequest>(staticClass());
    request->url_ = url;
    return request;
}

objc::Ref<NSMutableURLRequest> NSMutableURLRequest::make(NSURL* url) {
    auto request = objc::make<NSMutableURLRequest>(staticClass());
    request->url_ = url;
    return request;
}

std::optional<std::string> NSURLRequest::valueForHTTPHeaderField(std::string_view name) const {
    // Fields are kept in insertion order, and the first one matching in any case is returned.
    for (const auto& [field, value] : headers_)
        if (sameName(field, name)) return value;
    return std::nullopt;
}

void NSURLRequest::copyInto(NSURLRequest& other) const {
    other.url_ = url_;
    other.method_ = method_;
    other.headers_ = headers_;
    other.body_ = body_;
    other.cachePolicy_ = cachePolicy_;
    other.timeoutInterval_ = timeoutInterval_;
    // The properties are copied into a new dictionary, so a protocol setting a property on the
    // copy leaves the original untouched; the stored values themselves are the same objects.
    if (properties_) other.properties_ = NSMutableDictionary::make(properties_->entries());
}

objc::Ref<NSURLRequest> NSURLRequest::copy() const {
    auto copied = objc::make<NSURLRequest>(staticClass());
    copyInto(*copied);
    return copied;
}

objc::Ref<NSMutableURLRequest> NSURLRequest::mutableCopy() const {
    auto copied = objc::make<NSMutableURLRequest>(NSMutableURLRequest::staticClass());
    copyInto(*copied);
    return copied;
}

void NSMutableURLRequest::setValueForHTTPHeaderField(std::string_view value, std::string_view name) {
    for (auto& [field, existing] : headers_) {
        // Only the value is replaced, and the field keeps the spelling of its name as first set:
        // after "content-type" is set, setting "Content-Type" still lists "content-type".
        if (sameName(field, name)) {
            existing = std::string(value);
            return;
        }
    }
    headers_.emplace_back(std::string(name), std::string(value));
}

namespace {
// Getting the mutable class also defines NSURLRequest, so both are registered during static
// initialization.
[[maybe_unused]] const objc::Class registered = NSMutableURLRequest::staticClass();
}  // namespace
