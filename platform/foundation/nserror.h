#pragma once
// Errors as the platform reports them to completion handlers: a domain, a code and the description a person
// would read (userInfo's NSLocalizedDescription).
#include <string_view>

#include "platform/foundation/nsdictionary.h"
#include "platform/foundation/nsstring.h"

class NSError : public objc::Object {
public:
    static objc::Class staticClass();
    // errorWithDomain:code:userInfo: with the description under NSLocalizedDescriptionKey.
    static objc::Ref<NSError> make(std::string_view domain, long code, std::string_view description);

    objc::Ref<NSString> domain() const { return objc::send<objc::Ref<NSString>>(this, "domain"); }
    long code() const { return objc::send<long>(this, "code"); }
    objc::Ref<NSDictionary> userInfo() const { return objc::send<objc::Ref<NSDictionary>>(this, "userInfo"); }
    objc::Ref<NSString> localizedDescription() const {
        return objc::send<objc::Ref<NSString>>(this, "localizedDescription");
    }

private:
    friend struct NSErrorMethods;
    objc::Ref<NSString> domain_;
    long code_ = 0;
    objc::Ref<NSDictionary> userInfo_;
};

inline constexpr std::string_view NSLocalizedDescriptionKey = "NSLocalizedDescription";
