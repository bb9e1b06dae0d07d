#pragma once
// The app's context of the current login: who is signed in and where that account's services are.
#include "platform/objc/runtime.h"

namespace host {

class MMContext : public objc::Object {
public:
    static constexpr const char* kClassName = "MMContext";
    static objc::Class staticClass();
};

}  // namespace host
