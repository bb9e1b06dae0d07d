#pragma once
// Light or dark appearance: the process's current style, which dynamic colours resolve against.

enum class UIUserInterfaceStyle : long { unspecified = 0, light = 1, dark = 2 };

namespace uikit {

// Light until set otherwise, like a freshly started device in the daytime.
UIUserInterfaceStyle currentInterfaceStyle();
void setCurrentInterfaceStyle(UIUserInterfaceStyle style);

}  // namespace uikit
