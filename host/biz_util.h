#pragma once
// The app's text utility class: it splits "&"-separated name=value text into decoded items.
#include "platform/objc/runtime.h"

namespace host {

class WCBizUtil : public objc::Object {
public:
    static constexpr const char* kClassName = "WCBizUtil";
    static objc::Class staticClass();
};

}  // namespace host
