#include "module/core/host/sandbox_paths.h"

#include "platform/files/extended_attributes.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/sandbox_home.h"

objc::Ref<NSString> CSWeChatContainerPath() {
    return NSString::make(files::deletingLastPathComponent(files::documentsDirectory()));
}

void CSProtectDirectoryFromCleanup(const NSString* path) {
    if (!path || path->length() == 0) return;
    const std::string& folder = path->utf8();
    if (!files::directoryExists(folder)) files::createDirectory(folder, true);
    files::setExtendedAttribute(folder, "com.apple.MobileBackup", std::string_view("\x01", 1));
}
