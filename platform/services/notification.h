#pragma once
// What a notification centre hands its observers: a name, the object that posted, and optional details.
#include <string_view>
#include <utility>

#include "platform/foundation/nsdictionary.h"
#include "platform/foundation/nsstring.h"
#include "platform/objc/runtime.h"

class NSNotification : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSNotification> make(std::string_view name, objc::Object* object = nullptr,
                                          NSDictionary* userInfo = nullptr);

    NSString* name() const { return name_.get(); }
    objc::Object* object() const { return object_.get(); }
    NSDictionary* userInfo() const { return userInfo_.get(); }  // nil when the poster gave none

private:
    NSNotification(objc::Ref<NSString> name, objc::Ref<> object, objc::Ref<NSDictionary> userInfo)
        : name_(std::move(name)), object_(std::move(object)), userInfo_(std::move(userInfo)) {}

    objc::Ref<NSString> name_;
    objc::Ref<> object_;
    objc::Ref<NSDictionary> userInfo_;
};
