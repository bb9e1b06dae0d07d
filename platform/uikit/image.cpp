#include "platform/uikit/image.h"

#include <map>
#include <mutex>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/accessor.h"

namespace {

// Symbol images come at the size of a 17-point glyph.
constexpr CGSize kSymbolSize{20, 20};

bool isSymbolName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.')) return false;
    return true;
}

struct NamedImages {
    std::mutex mutex;
    std::map<std::string, objc::Ref<UIImage>, std::less<>> images;
};
NamedImages& namedImages() {
    static NamedImages n;
    return n;
}

}  // namespace

struct UIImageMethods {
    static objc::Ref<UIImage> systemImageNamed(objc::Object*, objc::SEL, NSString* name) {
        if (!name || !isSymbolName(name->utf8())) return nullptr;
        auto image = UIImage::make(kSymbolSize, 3);
        image->symbolName_ = name->utf8();
        return image;
    }
    static objc::Ref<UIImage> imageNamed(objc::Object*, objc::SEL, NSString* name) {
        if (!name) return nullptr;
        auto& n = namedImages();
        std::lock_guard lock(n.mutex);
        auto found = n.images.find(name->utf8());
        return found == n.images.end() ? nullptr : found->second;
    }

    static objc::Class define() {
        using uikit::Accessor;
        return objc::ClassBuilder<UIImage>("UIImage", objc::rootClass())
            .classMethod("systemImageNamed:", systemImageNamed)
            .classMethod("imageNamed:", imageNamed)
            .method("size", Accessor<&UIImage::size_>::get)
            .method("scale", Accessor<&UIImage::scale_>::get)
            .get();
    }
};

objc::Class UIImage::staticClass() {
    static const objc::Class cls = UIImageMethods::define();
    return cls;
}

objc::Ref<UIImage> UIImage::make(CGSize size, double scale) {
    auto* image = new UIImage;
    image->setIsa(staticClass());
    image->size_ = size;
    image->scale_ = scale;
    return objc::Ref<UIImage>::adopt(image);
}

objc::Ref<UIImage> UIImage::systemImage(std::string_view name) {
    return objc::send<objc::Ref<UIImage>(objc::id)>(staticClass(), "systemImageNamed:", NSString::make(name).get());
}
objc::Ref<UIImage> UIImage::named(std::string_view name) {
    return objc::send<objc::Ref<UIImage>(objc::id)>(staticClass(), "imageNamed:", NSString::make(name).get());
}
void UIImage::registerNamed(std::string_view name, UIImage* image) {
    auto& n = namedImages();
    std::lock_guard lock(n.mutex);
    n.images[std::string(name)] = image;
}
