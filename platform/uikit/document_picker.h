#pragma once
// Choosing files from the Files app. The picked documents come as file NSURLs; a picker opened as a copy
// hands over copies in the app's own temporary folder, so the app keeps them after the picker is gone.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/view_controller.h"

class UIDocumentPickerViewController : public UIViewController {
public:
    static objc::Class staticClass();
    // initForOpeningContentTypes: with type identifiers ("public.image" …).
    static objc::Ref<UIDocumentPickerViewController> make(NSArray* contentTypes);
    // initForOpeningContentTypes:asCopy: with UTTypes.
    static objc::Ref<UIDocumentPickerViewController> make(NSArray* contentTypes, bool asCopy);

    objc::Ref<NSArray> contentTypes() const { return objc::send<objc::Ref<NSArray>>(this, "contentTypes"); }
    bool allowsMultipleSelection() const { return objc::send<bool>(this, "allowsMultipleSelection"); }
    void setAllowsMultipleSelection(bool allows) {
        objc::send<void>(this, "setAllowsMultipleSelection:", allows);
    }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* delegate) { objc::send<void(objc::id)>(this, "setDelegate:", delegate); }

    bool opensAsCopy() const { return asCopy_; }

    // What a person's choice of these files does: the picker goes away, then the delegate gets
    // documentPicker:didPickDocumentsAtURLs:, or documentPickerWasCancelled: for an empty choice. A file
    // that cannot be copied is left out, as the Files app leaves out what it cannot deliver.
    void pick(const std::vector<std::string>& paths);

private:
    friend struct UIDocumentPickerMethods;
    objc::Ref<NSArray> contentTypes_;
    bool allowsMultipleSelection_ = false;
    bool asCopy_ = false;
    objc::WeakRef<objc::Object> delegate_;
};
