#pragma once
// Where a popover points from: a view and a rectangle in it. A phone shows the controller as a sheet,
// so the anchor is only kept for when the screen is wide enough to use it.
#include "platform/uikit/view.h"

class UIPopoverPresentationController : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UIPopoverPresentationController> make();

    objc::Ref<UIView> sourceView() const { return objc::send<objc::Ref<UIView>>(this, "sourceView"); }
    void setSourceView(UIView* view) { objc::send<void(objc::id)>(this, "setSourceView:", view); }
    CGRect sourceRect() const { return objc::send<CGRect>(this, "sourceRect"); }
    void setSourceRect(CGRect rect) { objc::send<void>(this, "setSourceRect:", rect); }

private:
    friend struct UIPopoverPresentationControllerMethods;
    objc::WeakRef<UIView> sourceView_;
    CGRect sourceRect_;
};
