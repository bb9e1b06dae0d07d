#include "platform/uikit/document_picker.h"

#include <atomic>

#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/sandbox_home.h"
#include "platform/network/url.h"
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
    static objc::Ref<> initForOpeningAsCopy(objc::Object* self, objc::SEL, NSArray* contentTypes,
                                            bool asCopy) {
        auto me = initForOpening(self, nullptr, contentTypes);
        picker(self)->asCopy_ = asCopy;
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
            .method("initForOpeningContentTypes:asCopy:", initForOpeningAsCopy)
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

objc::Ref<UIDocumentPickerViewController> UIDocumentPickerViewController::make(NSArray* contentTypes,
                                                                               bool asCopy) {
    auto picker = staticClass()->createInstance();
    return objc::cast<UIDocumentPickerViewController>(objc::send<objc::Ref<>(objc::id, bool)>(
        picker.get(), "initForOpeningContentTypes:asCopy:", contentTypes, asCopy));
}

namespace {

// A copy in a folder of its own under tmp/Inbox, keeping the file's name.
std::optional<std::string> inboxCopy(const std::string& path) {
    static std::atomic<unsigned> delivered{0};
    const std::string inbox = files::appendingPathComponent(files::temporaryDirectory(), "Inbox");
    const std::string folder = files::appendingPathComponent(inbox, std::to_string(++delivered));
    const std::string copy = files::appendingPathComponent(folder, files::lastPathComponent(path));
    files::removeItem(folder);
    if (!files::createDirectory(folder, true) || !files::copyItem(path, copy)) return std::nullopt;
    return copy;
}

}  // namespace

void UIDocumentPickerViewController::pick(const std::vector<std::string>& paths) {
    objc::Ref<UIDocumentPickerViewController> keep(this);  // the presenter lets go of it while dismissing
    std::vector<objc::Ref<>> urls;
    for (const std::string& path : paths) {
        std::optional<std::string> delivered = asCopy_ ? inboxCopy(path) : path;
        if (delivered) urls.push_back(NSURL::fileURL(*delivered));
    }
    objc::Ref<NSArray> picked = NSArray::make(std::move(urls));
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
