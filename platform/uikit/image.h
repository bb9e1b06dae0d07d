#pragma once
// Images: a size in points at a scale; symbol images carry their name; images read from PNG data keep
// their pixels.
#include <string>
#include <string_view>

#include "platform/foundation/geometry.h"
#include "platform/foundation/nsdata.h"
#include "platform/objc/runtime.h"
#include "platform/uikit/png_codec.h"

class UIImage : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UIImage> make(CGSize size, double scale = 1);
    // systemImageNamed:; nil for a name that is not a symbol name (lower-case words joined by dots).
    static objc::Ref<UIImage> systemImage(std::string_view name);
    // imageNamed:; nil unless an image was registered under that name.
    static objc::Ref<UIImage> named(std::string_view name);
    // Puts an image where imageNamed: finds it, as an asset catalogue would.
    static void registerNamed(std::string_view name, UIImage* image);
    // An image of these pixels, its size in points the pixel size divided by `scale`.
    static objc::Ref<UIImage> withPixels(uikit::Bitmap pixels, double scale = 1);
    // imageWithData:; nil unless the data is a PNG or a JPEG.
    static objc::Ref<UIImage> withData(NSData* data);
    // imageWithContentsOfFile:; nil unless the file holds a PNG. A name ending "@2x" or "@3x" gives the
    // scale.
    static objc::Ref<UIImage> withContentsOfFile(std::string_view path);

    CGSize size() const { return objc::send<CGSize>(this, "size"); }
    double scale() const { return objc::send<double>(this, "scale"); }
    const std::string& symbolName() const { return symbolName_; }  // empty unless a symbol image
    const uikit::Bitmap& pixels() const { return pixels_; }        // empty unless read or made from pixels

private:
    friend struct UIImageMethods;
    UIImage() = default;
    CGSize size_;
    double scale_ = 1;
    std::string symbolName_;
    uikit::Bitmap pixels_;
};

// The image as PNG data; nil for an image without pixels.
objc::Ref<NSData> UIImagePNGRepresentation(const UIImage* image);
