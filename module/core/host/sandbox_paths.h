#pragma once
// The host's sandbox container, and keeping a folder of the module's out of the device's backup.
#include "module/core/export.h"
#include "platform/foundation/nsstring.h"

// The app's container folder: the Documents folder's parent.
ZN_EXPORT objc::Ref<NSString> CSWeChatContainerPath();
// Makes the folder (with its parents) when it is missing, then marks it "com.apple.MobileBackup" = 1.
// Failures are quiet: the folder is a convenience, never a reason to stop.
ZN_EXPORT void CSProtectDirectoryFromCleanup(const NSString* path);
