#include "platform/uikit/image.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/jpeg_codec.h"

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

// Scaled artwork is named for its scale, "icon@2x.png".
double scaleOfFileName(const std::filesystem::path& path) {
    auto stem = path.stem().string();
    if (stem.ends_with("@2x")) return 2;
    if (stem.ends_with("@3x")) return 3;
    return 1;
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

    static objc::Ref<UIImage> imageWithData(objc::Object*, objc::SEL, NSData* data) {
        if (!data) return nullptr;
        auto pixels = uikit::decodePNG(data->bytes());
        if (!pixels) pixels = uikit::decodeJPEG(data->bytes());
        return pixels ? UIImage::withPixels(std::move(*pixels)) : nullptr;
    }
    static objc::Ref<UIImage> imageWithContentsOfFile(objc::Object*, objc::SEL, NSString* path) {
        if (!path) return nullptr;
        std::ifstream file(path->utf8(), std::ios::binary);
        if (!file) return nullptr;
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
        auto pixels = uikit::decodePNG(bytes);
        return pixels ? UIImage::withPixels(std::move(*pixels), scaleOfFileName(path->utf8())) : nullptr;
    }

    static objc::Class define() {
        using uikit::Accessor;
        return objc::ClassBuilder<UIImage>("UIImage", objc::rootClass())
            .classMethod("systemImageNamed:", systemImageNamed)
            .classMethod("imageNamed:", imageNamed)
            .classMethod("imageWithData:", imageWithData)
            .classMethod("imageWithContentsOfFile:", imageWithContentsOfFile)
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

objc::Ref<UIImage> UIImage::withPixels(uikit::Bitmap pixels, double scale) {
    CGSize points{static_cast<double>(pixels.width) / scale, static_cast<double>(pixels.height) / scale};
    auto image = make(points, scale);
    image->pixels_ = std::move(pixels);
    return image;
}

objc::Ref<UIImage> UIImage::withData(NSData* data) {
    return objc::send<objc::Ref<UIImage>(objc::id)>(staticClass(), "imageWithData:", data);
}
objc::Ref<UIImage> UIImage::withContentsOfFile(std::string_view path) {
    return objc::send<objc::Ref<UIImage>(objc::id)>(staticClass(),
                                                    "imageWithContentsOfFile:", NSString::make(path).get());
}

objc::Ref<NSData> UIImagePNGRepresentation(const UIImage* image) {
    if (!image || image->pixels().rgba.empty()) return nullptr;
    auto png = uikit::encodePNG(image->pixels());
    return png.empty() ? nullptr : NSData::make(std::move(png));
}

objc::Ref<UIImage> UIImage::systemImage(std::string_view name) {
    return objc::send<objc::Ref<UIImage>(objc::id)>(staticClass(),
                                                    "systemImageNamed:", NSString::make(name).get());
}
objc::Ref<UIImage> UIImage::named(std::string_view name) {
    return objc::send<objc::Ref<UIImage>(objc::id)>(staticClass(), "imageNamed:", NSString::make(name).get());
}
void UIImage::registerNamed(std::string_view name, UIImage* image) {
    auto& n = namedImages();
    std::lock_guard lock(n.mutex);
    n.images[std::string(name)] = image;
}
