#pragma once
// Delegate methods are optional: a message goes only to a delegate that answers it.
#include <string_view>

#include "platform/objc/runtime.h"

namespace uikit {

// Sends `selector` to `delegate` with `sender` first, as every delegate method names its sender.
template <class... Args>
void tellDelegate(objc::Object* delegate, objc::Object* sender, std::string_view selector, Args... args) {
    if (objc::respondsToSelector(delegate, objc::sel(selector)))
        objc::send<void(objc::id, Args...)>(delegate, selector, sender, args...);
}

}  // namespace uikit
