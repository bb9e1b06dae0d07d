#include "module/files/file_error.h"

#include "platform/foundation/foundation.h"

namespace {

objc::Ref<NSString> domain(ZNFileError* self, objc::SEL) {
    return NSString::make(self->record().domain);
}
long code(ZNFileError* self, objc::SEL) {
    return self->record().code;
}
objc::Ref<NSString> localizedDescription(ZNFileError* self, objc::SEL) {
    return NSString::make(self->record().description);
}

}  // namespace

objc::Class ZNFileError::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<ZNFileError>("ZNFileError", objc::rootClass())
                                       .method("domain", domain)
                                       .method("code", code)
                                       .method("localizedDescription", localizedDescription)
                                       .get();
    return cls;
}

objc::Ref<ZNFileError> ZNFileError::make(files::Error record) {
    auto* error = new ZNFileError;
    error->setIsa(staticClass());
    error->record_ = std::move(record);
    return objc::Ref<ZNFileError>::adopt(error);
}

namespace {
[[maybe_unused]] const objc::Class registeredError = ZNFileError::staticClass();
}  // namespace
