#pragma once
// The app's service centre: hands out the signed-in account's one instance of a service class.
#include "platform/objc/runtime.h"

namespace host {

class MMServiceCenter : public objc::Object {
public:
    static constexpr const char* kClassName = "MMServiceCenter";
    static objc::Class staticClass();
};

}  // namespace host
