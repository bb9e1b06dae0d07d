#pragma once
// The app's keeper of its main screens: the navigation controller in front now and the chats tab's screen.
#include "platform/objc/weak.h"
#include "platform/uikit/navigation_controller.h"

namespace host {

class CAppViewControllerManager : public objc::Object {
public:
    static constexpr const char* kClassName = "CAppViewControllerManager";
    static objc::Class staticClass();
    // Nil when this release lacks the class.
    static objc::Ref<CAppViewControllerManager> make(UINavigationController* navigation,
                                                     UIViewController* mainFrame);

    objc::WeakRef<UINavigationController> navigation;
    objc::WeakRef<UIViewController> mainFrame;
};

}  // namespace host
