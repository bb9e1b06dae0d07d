#pragma once
// Images: a size in points at a scale; symbol images carry their name. No pixels are kept.
#include <string>
#include <string_view>

#include "platform/foundation/geometry.h"
#include "platform/objc/runtime.h"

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

    CGSize size() const { return objc::send<CGSize>(this, "size"); }
    double scale() const { return objc::send<double>(this, "scale"); }
    const std::string& symbolName() const { return symbolName_; }  // empty unless a symbol image

private:
    friend struct UIImageMethods;
    UIImage() = default;
    CGSize size_;
    double scale_ = 1;
    std::string symbolName_;
};
