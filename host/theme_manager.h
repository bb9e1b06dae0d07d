#pragma once
// The app's theme service: its icons by name (imageNamed:) and its vector icons drawn at a size
// (svgImageNamed:size:color:alpha:angle:ignoreNotFound:). Icons the theme lacks give nil.
#include "platform/objc/runtime.h"

namespace host {

class MMThemeManager : public objc::Object {
public:
    static constexpr const char* kClassName = "MMThemeManager";
    static objc::Class staticClass();
};

}  // namespace host
