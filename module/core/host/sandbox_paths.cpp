#include "module/core/host/sandbox_paths.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/files/extended_attributes.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/sandbox_home.h"

NSString* CSWeChatContainerPath() {
    // A caller keeps the pointer without owning it, so each distinct answer is kept for the process; there is
    // one per sandbox home the process ever had.
    static std::mutex mutex;
    static auto* answers = new std::map<std::string, objc::Ref<NSString>>;
    std::string path = files::deletingLastPathComponent(files::documentsDirectory());
    std::lock_guard hold(mutex);
    objc::Ref<NSString>& answer = (*answers)[path];
    if (!answer) answer = NSString::make(path);
    return answer.get();
}

void CSProtectDirectoryFromCleanup(NSString* path) {
    if (!path || path->length() == 0) return;
    const std::string& folder = path->utf8();
    if (!files::directoryExists(folder)) files::createDirectory(folder, true);
    files::setExtendedAttribute(folder, "com.apple.MobileBackup", std::string_view("\x01", 1));
}
