#pragma once
// Addresses: parsed once into the parts of RFC 3986, the text kept as it was given.
#include <optional>
#include <string>
#include <string_view>

#include "platform/objc/runtime.h"

class NSURL : public objc::Object {
public:
    struct Parts {
        std::string scheme;               // as written; compare case-insensitively
        std::optional<std::string> host;  // nothing without "//"
        std::optional<int> port;
        std::string path;                     // percent-encoded
        std::optional<std::string> query;     // percent-encoded, without "?"
        std::optional<std::string> fragment;  // without "#"
    };

    static objc::Class staticClass();
    // URLWithString:; nil for text that is not a URL (no scheme, a character a URL may not hold, a bad
    // escape or port).
    static objc::Ref<NSURL> make(std::string_view text);
    // The address `reference` names when read relative to `base` (RFC 3986 section 5), as a Location
    // header is read.
    static objc::Ref<NSURL> make(std::string_view reference, const NSURL* base);

    // fileURLWithPath: (file_url.cpp): "file://" and the percent-encoded path.
    static objc::Ref<NSURL> fileURL(std::string_view path);

    const std::string& absoluteString() const { return text_; }
    bool isFileURL() const { return scheme() == "file"; }
    std::string path() const;  // decoded
    std::string lastPathComponent() const;
    const Parts& parts() const { return parts_; }
    std::string scheme() const;  // lower case
    const std::optional<std::string>& host() const { return parts_.host; }
    const std::optional<std::string>& query() const { return parts_.query; }

private:
    std::string text_;
    Parts parts_;
};

namespace network {

// The parts of `text`, or nothing when it is not an absolute URL.
std::optional<NSURL::Parts> parseURL(std::string_view text);
// The text of the parts, as they were given.
std::string composeURL(const NSURL::Parts& parts);

}  // namespace network
