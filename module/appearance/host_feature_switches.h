#pragma once
// The host's trial features forced on by the user's switches, installed on the main queue a second after
// load, when the host's classes are all there.
#include "module/core/export.h"
#include "platform/objc/runtime.h"

// WXGRoamBackupPackageService isOpenNewBackup, put in place directly rather than through a hook: YES while
// the local-backup switch is on, else the host's own answer (NO when there was none).
extern "C" ZN_EXPORT bool hook_isOpenNewBackup(objc::Object* self, objc::SEL cmd);

namespace zn {

// Installer row 1: schedules the installation below.
void scheduleHostFeatureSwitches();
// The installation itself, guarded as one run: a runtime exception ends it and is logged once.
void installHostFeatureSwitches();

}  // namespace zn
