#include "platform/uikit/popover_presentation_controller.h"

#include "platform/uikit/accessor.h"

struct UIPopoverPresentationControllerMethods {
    using Popover = UIPopoverPresentationController;
    static objc::Ref<> sourceView(objc::Object* self, objc::SEL) {
        return static_cast<Popover*>(self)->sourceView_.lock();
    }
    static void setSourceView(objc::Object* self, objc::SEL, UIView* view) {
        static_cast<Popover*>(self)->sourceView_ = view;
    }

    static objc::Class define() {
        objc::ClassBuilder<Popover> b("UIPopoverPresentationController", objc::rootClass());
        uikit::addAccessors<&Popover::sourceRect_>(b, "sourceRect", "setSourceRect:");
        return b.method("sourceView", sourceView).method("setSourceView:", setSourceView).get();
    }
};

objc::Class UIPopoverPresentationController::staticClass() {
    static const objc::Class cls = UIPopoverPresentationControllerMethods::define();
    return cls;
}

objc::Ref<UIPopoverPresentationController> UIPopoverPresentationController::make() {
    return objc::cast<UIPopoverPresentationController>(staticClass()->createInstance());
}

namespace {
[[maybe_unused]] const objc::Class registered = UIPopoverPresentationController::staticClass();
}  // namespace
