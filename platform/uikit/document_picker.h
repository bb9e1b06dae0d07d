#pragma once
// Choosing files from the Files app. The picked documents come as paths (NSString), not NSURLs: this
// Foundation has no URL class.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/view_controller.h"

class UIDocumentPickerViewController : public UIViewController {
public:
    static objc::Class staticClass();
    // initForOpeningContentTypes: with type identifiers ("public.image" …).
    static objc::Ref<UIDocumentPickerViewController> make(NSArray* contentTypes);

    objc::Ref<NSArray> contentTypes() const { return objc::send<objc::Ref<NSArray>>(this, "contentTypes"); }
    bool allowsMultipleSelection() const { return objc::send<bool>(this, "allowsMultipleSelection"); }
    void setAllowsMultipleSelection(bool allows) {
        objc::send<void>(this, "setAllowsMultipleSelection:", allows);
    }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* delegate) { objc::send<void(objc::id)>(this, "setDelegate:", delegate); }

    // What a person's choice does: the picker goes away, then the delegate gets
    // documentPicker:didPickDocumentsAtURLs:, or documentPickerWasCancelled: for an empty choice.
    void pick(NSArray* paths);

private:
    friend struct UIDocumentPickerMethods;
    objc::Ref<NSArray> contentTypes_;
    bool allowsMultipleSelection_ = false;
    objc::WeakRef<objc::Object> delegate_;
};
