#include "platform/graphics/canvas.h"

#include <cmath>
#include <vector>

namespace {

thread_local std::vector<objc::Ref<CGContext>> contextStack;

std::uint8_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

}  // namespace

struct CGContextMethods {
    static objc::Class define() {
        return objc::ClassBuilder<CGContext>("CGContext", objc::rootClass()).get();
    }
};

objc::Class CGContext::staticClass() {
    static const objc::Class cls = CGContextMethods::define();
    return cls;
}

objc::Ref<CGContext> CGContext::make(CGSize size, double scale, bool opaque) {
    auto context = objc::cast<CGContext>(staticClass()->createInstance());
    context->size_ = size;
    context->scale_ = scale > 0 ? scale : 1;
    int width = static_cast<int>(std::lround(std::max(0.0, size.width) * context->scale_));
    int height = static_cast<int>(std::lround(std::max(0.0, size.height) * context->scale_));
    context->surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    context->cairo_ = cairo_create(context->surface_);
    if (opaque) {
        cairo_set_source_rgb(context->cairo_, 0, 0, 0);
        cairo_paint(context->cairo_);
    }
    cairo_scale(context->cairo_, context->scale_, context->scale_);
    return context;
}

CGContext::~CGContext() {
    if (cairo_) cairo_destroy(cairo_);
    if (surface_) cairo_surface_destroy(surface_);
}

uikit::Bitmap CGContext::bitmap() const {
    cairo_surface_flush(surface_);
    uikit::Bitmap out;
    out.width = cairo_image_surface_get_width(surface_);
    out.height = cairo_image_surface_get_height(surface_);
    out.rgba.resize(static_cast<std::size_t>(out.width * out.height) * 4);
    const auto* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (long row = 0; row < out.height; ++row)
        graphics::unpremultiply(reinterpret_cast<const std::uint32_t*>(data + row * stride),
                                out.rgba.data() + static_cast<std::size_t>(row * out.width) * 4,
                                static_cast<std::size_t>(out.width));
    return out;
}

CGContext* UIGraphicsGetCurrentContext() {
    return contextStack.empty() ? nullptr : contextStack.back().get();
}
void UIGraphicsPushContext(CGContext* context) {
    if (context) contextStack.emplace_back(context);
}
void UIGraphicsPopContext() {
    if (!contextStack.empty()) contextStack.pop_back();
}

namespace graphics {

void premultiply(const std::uint8_t* rgba, std::uint32_t* argb, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        std::uint8_t a = rgba[3];
        argb[i] = std::uint32_t{a} << 24 | std::uint32_t{premultiplied(rgba[0], a)} << 16 |
                  std::uint32_t{premultiplied(rgba[1], a)} << 8 | premultiplied(rgba[2], a);
    }
}

void unpremultiply(const std::uint32_t* argb, std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        std::uint32_t p = argb[i];
        std::uint32_t a = p >> 24;
        auto straight = [a](std::uint32_t c) {
            return static_cast<std::uint8_t>(a == 0 ? 0
                                                    : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        rgba[0] = straight(p >> 16 & 0xff);
        rgba[1] = straight(p >> 8 & 0xff);
        rgba[2] = straight(p & 0xff);
        rgba[3] = static_cast<std::uint8_t>(a);
    }
}

}  // namespace graphics
