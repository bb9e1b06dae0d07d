#include "module/files/file_error.h"

#include <cstring>
#include <vector>

namespace {

objc::Ref<NSError> errorWith(std::string_view domain, long code, std::vector<NSDictionary::Entry> userInfo) {
    return objc::cast<NSError>(objc::send<objc::Ref<>(objc::id, long, objc::id)>(
        NSError::staticClass(), "errorWithDomain:code:userInfo:", NSString::make(domain).get(), code,
        NSDictionary::make(std::move(userInfo)).get()));
}

}  // namespace

objc::Ref<NSError> fileErrorObject(const files::Error& record) {
    std::vector<NSDictionary::Entry> userInfo = {
        {NSString::make(NSLocalizedDescriptionKey), NSString::make(record.description)}};
    if (!record.path.empty())
        userInfo.emplace_back(NSString::make("NSFilePath"), NSString::make(record.path));
    if (record.posixCode != 0) {
        auto underlying =
            NSError::make("NSPOSIXErrorDomain", record.posixCode, std::strerror(record.posixCode));
        userInfo.emplace_back(NSString::make("NSUnderlyingError"), underlying);
    }
    return errorWith(record.domain, record.code, std::move(userInfo));
}
