// What assistive technology reads of a view: its accessibility label, kept on the view (nil until set).
#include "platform/foundation/nsstring.h"
#include "platform/objc/associated.h"
#include "platform/uikit/view.h"

namespace {

constexpr char kLabelKey = 0;

objc::Ref<> accessibilityLabel(objc::Object* self, objc::SEL) {
    return objc::getAssociatedObject(self, &kLabelKey);
}
void setAccessibilityLabel(objc::Object* self, objc::SEL, objc::Object* label) {
    objc::setAssociatedObject(self, &kLabelKey, objc::cast<NSString>(label) ? label : nullptr);
}

[[maybe_unused]] const bool registered = [] {
    objc::Class view = UIView::staticClass();
    objc::addMethod(view, objc::sel("accessibilityLabel"), accessibilityLabel);
    objc::addMethod(view, objc::sel("setAccessibilityLabel:"), setAccessibilityLabel);
    return true;
}();

}  // namespace
