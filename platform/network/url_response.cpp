/*
 * Defines NSHTTPURLResponse as a runtime subclass of a bare NSURLResponse class and reads typed
 * values out of its headers. Header lookup is case-insensitive and takes the first match; MIMEType
 * and expectedContentLength both parse from that lookup.
 */
#include "platform/network/url_response.h"

#include <strings.h>
#include <algorithm>
#include <cctype>

#include "platform/text/trim.h"

struct NSHTTPURLResponseMethods {
    static long statusCode(objc::Object* self, objc::SEL) {
        return static_cast<NSHTTPURLResponse*>(self)->statusCode();
    }
    static objc::Ref<> URL(objc::Object* self, objc::SEL) {
        return static_cast<NSHTTPURLResponse*>(self)->URL();
    }
    static objc::Class define() {
        // NSURLResponse is defined here with no methods of its own, only as the parent of
        // NSHTTPURLResponse.
        objc::Class response = objc::defineClass("NSURLResponse", objc::rootClass());
        return objc::ClassBuilder<NSHTTPURLResponse>("NSHTTPURLResponse", response)
            .method("statusCode", statusCode)
            .method("URL", URL)
            .get();
    }
};

objc::Class NSHTTPURLResponse::staticClass() {
    static const objc::Class cls = NSHTTPURLResponseMethods::define();
    return cls;
}

objc::Ref<NSHTTPURLResponse> NSHTTPURLResponse::make(NSURL* url, long statusCode,
                                                     NSURLRequest::Headers headers) {
    auto response = objc::make<NSHTTPURLResponse>(staticClass());
    response->url_ = url;
    response->statusCode_ = statusCode;
    response->headers_ = std::move(headers);
    return response;
}

std::optional<std::string> NSHTTPURLResponse::valueForHTTPHeaderField(std::string_view name) const {
    for (const auto& [field, value] : headers_)
        if (field.size() == name.size() && strncasecmp(field.data(), name.data(), name.size()) == 0)
            return value;
    return std::nullopt;
}

std::optional<std::string> NSHTTPURLResponse::MIMEType() const {
    auto type = valueForHTTPHeaderField("Content-Type");
    if (!type) return std::nullopt;
    // Keeps what comes before any ';', trimmed and lowered: "Text/HTML; charset=utf-8" gives
    // "text/html". A present but empty header gives an empty string, not nothing.
    std::string mime(text::trimWhitespaceAndNewlines(std::string_view(*type).substr(0, type->find(';'))));
    std::transform(mime.begin(), mime.end(), mime.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return mime;
}

long long NSHTTPURLResponse::expectedContentLength() const {
    auto length = valueForHTTPHeaderField("Content-Length");
    // A missing or empty header, or one holding anything but digits (a sign, spaces), gives -1;
    // "1024" gives 1024.
    if (!length || length->empty() || !std::all_of(length->begin(), length->end(), ::isdigit)) return -1;
    return std::stoll(*length);
}

namespace {
// Defining the class during static initialization registers both response classes with the
// runtime.
[[maybe_unused]] const objc::Class registered = NSHTTPURLResponse::staticClass();
}  // namespace
