#pragma once
// The host's sandbox container, and keeping a folder of the module's out of the device's backup. Plain
// functions with C linkage, so that other code in the process finds them by name.
#include "module/core/export.h"
#include "platform/foundation/nsstring.h"

extern "C" {
// The app's container folder: the Documents folder's parent. The caller does not own the string; it stays
// valid for the life of the process.
ZN_EXPORT NSString* CSWeChatContainerPath();
// Makes the folder (with its parents) when it is missing, then marks it "com.apple.MobileBackup" = 1.
// Failures are quiet: the folder is a convenience, never a reason to stop.
ZN_EXPORT void CSProtectDirectoryFromCleanup(NSString* path);
}
