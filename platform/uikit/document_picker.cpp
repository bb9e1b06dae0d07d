#include "platform/uikit/document_picker.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/delegate_message.h"

struct UIDocumentPickerMethods {
    static UIDocumentPickerViewController* picker(objc::Object* self) {
        return static_cast<UIDocumentPickerViewController*>(self);
    }

    static objc::Ref<> initForOpening(objc::Object* self, objc::SEL, NSArray* contentTypes) {
        auto me = objc::send<objc::Ref<>>(self, "init");
        picker(self)->contentTypes_ = contentTypes ? contentTypes : NSArray::make().get();
        return me;
    }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return picker(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* d) { picker(self)->delegate_ = d; }

    static objc::Class define() {
        objc::ClassBuilder<UIDocumentPickerViewController> b("UIDocumentPickerViewController",
                                                             UIViewController::staticClass());
        uikit::addAccessors<&UIDocumentPickerViewController::allowsMultipleSelection_>(
            b, "allowsMultipleSelection", "setAllowsMultipleSelection:");
        return b.method("initForOpeningContentTypes:", initForOpening)
            .method("contentTypes", uikit::Accessor<&UIDocumentPickerViewController::contentTypes_>::get)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .get();
    }
};

objc::Class UIDocumentPickerViewController::staticClass() {
    static const objc::Class cls = UIDocumentPickerMethods::define();
    return cls;
}

objc::Ref<UIDocumentPickerViewController> UIDocumentPickerViewController::make(NSArray* contentTypes) {
    auto picker = staticClass()->createInstance();
    return objc::cast<UIDocumentPickerViewController>(
        objc::send<objc::Ref<>(objc::id)>(picker.get(), "initForOpeningContentTypes:", contentTypes));
}

void UIDocumentPickerViewController::pick(NSArray* paths) {
    objc::Ref<UIDocumentPickerViewController> keep(this);  // the presenter lets go of it while dismissing
    objc::Ref<NSArray> picked(paths);
    dismiss(true, Block<void()>::make([keep, picked] {
                auto delegate = keep->delegate();
                if (picked && picked->count() > 0)
                    uikit::tellDelegate(delegate.get(), keep.get(), "documentPicker:didPickDocumentsAtURLs:",
                                        static_cast<objc::Object*>(picked.get()));
                else
                    uikit::tellDelegate(delegate.get(), keep.get(), "documentPickerWasCancelled:");
            }));
}

namespace {
[[maybe_unused]] const objc::Class registered = UIDocumentPickerViewController::staticClass();
}  // namespace
