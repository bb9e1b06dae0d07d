#pragma once
// The app's calls to its own methods that a release may lack: sent only when the receiver answers them.
#include <string_view>

#include "platform/objc/runtime.h"

namespace host {

void sendIfAnswered(objc::Object* receiver, std::string_view selector, auto... args) {
    objc::SEL s = objc::sel(selector);
    if (objc::respondsToSelector(receiver, s)) objc::send<void>(receiver, s, args...);
}

}  // namespace host
