#pragma once
// File addresses (NSURL), the least the pickers and share sheets need: made from a path, read back as one.
// Only file URLs: this platform loads nothing over the network through it.
#include <string>
#include <string_view>

#include "platform/foundation/nsstring.h"

class NSURL : public objc::Object {
public:
    static objc::Class staticClass();
    // fileURLWithPath:
    static objc::Ref<NSURL> fileURL(std::string_view path);

    const std::string& path() const { return path_; }
    std::string lastPathComponent() const;
    std::string absoluteString() const;  // "file://" and the percent-encoded path

private:
    friend struct NSURLMethods;
    std::string path_;
};
