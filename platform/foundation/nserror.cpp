#include "platform/foundation/nserror.h"

#include <string>

struct NSErrorMethods {
    static NSError* error(objc::Object* self) { return static_cast<NSError*>(self); }

    static objc::Ref<> errorWithDomain(objc::Object*, objc::SEL, NSString* domain, long code,
                                       NSDictionary* userInfo) {
        auto made = objc::cast<NSError>(NSError::staticClass()->createInstance());
        made->domain_ = domain;
        made->code_ = code;
        made->userInfo_ = userInfo ? objc::Ref<NSDictionary>(userInfo) : NSDictionary::make();
        return made;
    }
    static objc::Ref<> domain(objc::Object* self, objc::SEL) { return error(self)->domain_; }
    static long code(objc::Object* self, objc::SEL) { return error(self)->code_; }
    static objc::Ref<> userInfo(objc::Object* self, objc::SEL) { return error(self)->userInfo_; }
    // Without a description the platform composes one from the domain and code.
    static objc::Ref<> localizedDescription(objc::Object* self, objc::SEL) {
        auto* made = error(self);
        if (auto described = objc::cast<NSString>(made->userInfo_->objectForKey(NSLocalizedDescriptionKey)))
            return described;
        return NSString::make("The operation couldn't be completed. (" +
                              (made->domain_ ? made->domain_->utf8() : std::string()) + " error " +
                              std::to_string(made->code_) + ".)");
    }

    static objc::Class define() {
        return objc::ClassBuilder<NSError>("NSError", objc::rootClass())
            .classMethod("errorWithDomain:code:userInfo:", errorWithDomain)
            .method("domain", domain)
            .method("code", code)
            .method("userInfo", userInfo)
            .method("localizedDescription", localizedDescription)
            .get();
    }
};

objc::Class NSError::staticClass() {
    static const objc::Class cls = NSErrorMethods::define();
    return cls;
}

objc::Ref<NSError> NSError::make(std::string_view domain, long code, std::string_view description) {
    auto userInfo =
        NSDictionary::make({{NSString::make(NSLocalizedDescriptionKey), NSString::make(description)}});
    return objc::cast<NSError>(objc::send<objc::Ref<>(objc::id, long, objc::id)>(
        staticClass(), "errorWithDomain:code:userInfo:", NSString::make(domain), code, userInfo));
}

namespace {
[[maybe_unused]] const objc::Class registered = NSError::staticClass();
}  // namespace
