#pragma once
// Time zones as runtime objects, by IANA name ("Asia/Shanghai") or GMT offset; the local zone is the
// device's, whatever it is when a formatter uses it.
#include <string>
#include <string_view>

#include "platform/objc/runtime.h"

class NSTimeZone : public objc::Object {
public:
    static objc::Class staticClass();
    // timeZoneWithName:; nil for a name the platform does not know.
    static objc::Ref<NSTimeZone> named(std::string_view name);
    // localTimeZone: follows the device's zone as it changes.
    static objc::Ref<NSTimeZone> local();

    // The zone's name; the device's current one for the local zone.
    std::string name() const;
    bool isLocal() const { return name_.empty(); }

private:
    explicit NSTimeZone(std::string name) : name_(std::move(name)) {}
    std::string name_;  // empty: the local zone
};
