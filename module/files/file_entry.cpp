#include "module/files/file_entry.h"

#include "platform/foundation/foundation.h"

namespace {

objc::Ref<NSString> getName(ZNFileEntry* self, objc::SEL) {
    return NSString::make(self->name());
}
objc::Ref<NSString> getFullPath(ZNFileEntry* self, objc::SEL) {
    return NSString::make(self->fullPath());
}
bool getDirectory(ZNFileEntry* self, objc::SEL) {
    return self->directory();
}
unsigned long long getFileSize(ZNFileEntry* self, objc::SEL) {
    return self->fileSize();
}

objc::Ref<NSDate> getModifiedDate(ZNFileEntry* self, objc::SEL) {
    if (!self->modifiedDate()) return nullptr;
    std::chrono::duration<double> sinceEpoch = self->modifiedDate()->time_since_epoch();
    return NSDate::withTimeIntervalSince1970(sinceEpoch.count());
}

}  // namespace

objc::Class ZNFileEntry::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<ZNFileEntry>("ZNFileEntry", objc::rootClass())
                                       .method("name", getName)
                                       .method("fullPath", getFullPath)
                                       .method("directory", getDirectory)
                                       .method("fileSize", getFileSize)
                                       .method("modifiedDate", getModifiedDate)
                                       .get();
    return cls;
}

objc::Ref<ZNFileEntry> ZNFileEntry::make(std::string name, std::string fullPath, bool directory,
                                         std::uint64_t fileSize, std::optional<Date> modifiedDate) {
    auto* entry = new ZNFileEntry;
    entry->setIsa(staticClass());
    entry->name_ = std::move(name);
    entry->fullPath_ = std::move(fullPath);
    entry->directory_ = directory;
    entry->fileSize_ = fileSize;
    entry->modifiedDate_ = modifiedDate;
    return objc::Ref<ZNFileEntry>::adopt(entry);
}

namespace {
[[maybe_unused]] const objc::Class registeredEntry = ZNFileEntry::staticClass();
}  // namespace
