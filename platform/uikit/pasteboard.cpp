#include "platform/uikit/pasteboard.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/image.h"

struct UIPasteboardMethods {
    static UIPasteboard* board(objc::Object* self) { return static_cast<UIPasteboard*>(self); }

    static objc::Ref<> general(objc::Object*, objc::SEL) { return objc::Ref<>(UIPasteboard::generalPasteboard()); }
    static void setString(objc::Object* self, objc::SEL, NSString* text) {
        board(self)->string_ = text ? NSString::make(text->utf8()) : nullptr;
        board(self)->image_ = nullptr;
        ++board(self)->changeCount_;
    }
    static bool hasStrings(objc::Object* self, objc::SEL) { return board(self)->string_; }
    static void setImage(objc::Object* self, objc::SEL, UIImage* image) {
        board(self)->image_ = image;
        board(self)->string_ = nullptr;
        ++board(self)->changeCount_;
    }
    static bool hasImages(objc::Object* self, objc::SEL) { return board(self)->image_; }

    static objc::Class define() {
        return objc::ClassBuilder<UIPasteboard>("UIPasteboard", objc::rootClass())
            .classMethod("generalPasteboard", general)
            .method("string", uikit::Accessor<&UIPasteboard::string_>::get)
            .method("setString:", setString)
            .method("hasStrings", hasStrings)
            .method("image", uikit::Accessor<&UIPasteboard::image_>::get)
            .method("setImage:", setImage)
            .method("hasImages", hasImages)
            .method("changeCount", uikit::Accessor<&UIPasteboard::changeCount_>::get)
            .get();
    }
};

objc::Class UIPasteboard::staticClass() {
    static const objc::Class cls = UIPasteboardMethods::define();
    return cls;
}

UIPasteboard* UIPasteboard::generalPasteboard() {
    static const objc::Ref<UIPasteboard> general = objc::cast<UIPasteboard>(staticClass()->createInstance());
    return general.get();
}

objc::Ref<UIImage> UIPasteboard::image() const { return objc::send<objc::Ref<UIImage>>(this, "image"); }
void UIPasteboard::setImage(UIImage* image) { objc::send<void(objc::id)>(this, "setImage:", image); }

std::optional<std::string> UIPasteboard::string() const {
    auto text = objc::send<objc::Ref<NSString>>(this, "string");
    return text ? std::optional(text->utf8()) : std::nullopt;
}

namespace {
[[maybe_unused]] const objc::Class registered = UIPasteboard::staticClass();
}  // namespace
