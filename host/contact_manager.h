#pragma once
// The app's contact manager service. It keeps nothing of its own but reads the signed-in account, so even an
// instance that was only allocated, never set up, answers who the user is.
#include "platform/objc/runtime.h"

namespace host {

class CContactMgr : public objc::Object {
public:
    static constexpr const char* kClassName = "CContactMgr";
    static objc::Class staticClass();
};

}  // namespace host
