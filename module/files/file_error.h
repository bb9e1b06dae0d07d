#pragma once
// The file tools' error record as the platform's error object, for callers that reach the tools through the
// runtime: domain, code, the description the user reads, and in the user info the item concerned
// ("NSFilePath") and the system's own error ("NSUnderlyingError", in "NSPOSIXErrorDomain").
#include "platform/files/error.h"
#include "platform/foundation/nserror.h"

objc::Ref<NSError> fileErrorObject(const files::Error& record);

// The error slot of a runtime operation: where the caller wants the error, or nothing.
using NSErrorSlot = objc::Ref<NSError>*;
