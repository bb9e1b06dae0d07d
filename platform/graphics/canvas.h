#pragma once
// A drawing surface: RGBA pixels at a scale, drawn on in points through Cairo. The platform's CGContext.
#include <cairo.h>

#include "platform/foundation/geometry.h"
#include "platform/objc/runtime.h"
#include "platform/uikit/png_codec.h"

class CGContext : public objc::Object {
public:
    static objc::Class staticClass();
    // A transparent (or, when opaque, black) surface of `size` points, `scale` pixels a point.
    static objc::Ref<CGContext> make(CGSize size, double scale, bool opaque = false);
    ~CGContext() override;

    cairo_t* cairo() const { return cairo_; }
    CGSize size() const { return size_; }
    double scale() const { return scale_; }
    // What has been drawn so far, straight (not premultiplied) RGBA.
    uikit::Bitmap bitmap() const;

private:
    friend struct CGContextMethods;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    CGSize size_;
    double scale_ = 1;
};

// The context drawing goes into now (the innermost pushed), nil outside any; per thread, as on the platform.
CGContext* UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(CGContext* context);
void UIGraphicsPopContext();

namespace graphics {

// Straight RGBA to Cairo's premultiplied native-endian ARGB and back.
void premultiply(const std::uint8_t* rgba, std::uint32_t* argb, std::size_t pixels);
void unpremultiply(const std::uint32_t* argb, std::uint8_t* rgba, std::size_t pixels);

}  // namespace graphics
