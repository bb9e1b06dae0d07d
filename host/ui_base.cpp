/*
 * Registers the app's base screen and navigation classes as subclasses of the platform ones, with
 * no methods of their own. Also registers a utility class whose class method makes bar buttons.
 */
#include "host/ui_base.h"

#include "host/host_class.h"

namespace host {
namespace {

// Style 0 gives plain and every other number gives done. A title with no string value gives an
// empty title.
objc::Ref<UIBarButtonItem> getBarButton(objc::Object*, objc::SEL, objc::Object* title, objc::Object* target,
                                        objc::SEL action, long style) {
    return UIBarButtonItem::make(stringValue(title).value_or(""), target, action,
                                 style == 0 ? UIBarButtonItemStyle::plain : UIBarButtonItemStyle::done);
}

}  // namespace

objc::Class MMUIViewController::staticClass() {
    static const objc::Class cls =
        HostClass<MMUIViewController>(kClassName, UIViewController::staticClass()).get();
    return cls;
}

objc::Class MMUINavigationController::staticClass() {
    static const objc::Class cls =
        HostClass<MMUINavigationController>(kClassName, UINavigationController::staticClass()).get();
    return cls;
}

objc::Class MMUICommonUtil::staticClass() {
    static const objc::Class cls =
        HostClass<MMUICommonUtil>(kClassName, objc::rootClass())
            .classMethod("getBarButtonWithTitle:target:action:style:", getBarButton)
            .get();
    return cls;
}

objc::Class screenBaseClass() {
    objc::Class base = MMUIViewController::staticClass();
    // A null class from registration falls back to the platform's view controller.
    return base ? base : UIViewController::staticClass();
}

}  // namespace host
