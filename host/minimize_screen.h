#pragma once
// The screen of minimised windows (mini programs, articles kept aside), where a plug-in manager, when one is
// loaded into the app, lists the plug-ins.
#include "platform/uikit/view_controller.h"

namespace host {

class MinimizeViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "MinimizeViewController";
    static objc::Class staticClass();
    static objc::Ref<MinimizeViewController> make();  // nil when this release lacks the class
};

}  // namespace host
