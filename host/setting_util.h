#pragma once
// The app's settings helpers, as class methods: isCurUsrName: tells the signed-in user's own name,
// isOverSeaUser whether the user signed in abroad.
#include "platform/objc/runtime.h"

namespace host {

class SettingUtil : public objc::Object {
public:
    static constexpr const char* kClassName = "SettingUtil";
    static objc::Class staticClass();
};

}  // namespace host
