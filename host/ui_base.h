#pragma once
// The app's own bases for its screens and navigation stacks, and its bar-button factory.
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/view_controller.h"

namespace host {

class MMUIViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "MMUIViewController";
    static objc::Class staticClass();
};

class MMUINavigationController : public UINavigationController {
public:
    static constexpr const char* kClassName = "MMUINavigationController";
    static objc::Class staticClass();
};

// Bar buttons in the app's looks, by a style number: 0 plain text; 2 (grey) and 4 (green) a filled button,
// which the platform shows as its done style.
class MMUICommonUtil : public objc::Object {
public:
    static constexpr const char* kClassName = "MMUICommonUtil";
    static objc::Class staticClass();
};

// The class the app's screens derive from: MMUIViewController, or the platform's own where a release lacks
// it.
objc::Class screenBaseClass();

}  // namespace host
