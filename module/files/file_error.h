#pragma once
// The file tools' error record as a runtime object, for callers that reach the tools through the runtime:
// domain, code and the description shown to the user.
#include <string>

#include "platform/files/error.h"
#include "platform/objc/runtime.h"

class ZNFileError : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<ZNFileError> make(files::Error record);

    const files::Error& record() const { return record_; }

private:
    ZNFileError() = default;
    files::Error record_;
};

// The error slot of a runtime operation: where the caller wants the error, or nothing.
using ZNFileErrorSlot = objc::Ref<ZNFileError>*;

