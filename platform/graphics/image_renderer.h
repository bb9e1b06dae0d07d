#pragma once
// Drawing into images as the platform offers it: UIGraphicsImageRenderer runs drawing actions against a
// fresh context and gives back a UIImage with the pixels; inside the actions a view draws its hierarchy
// (drawViewHierarchyInRect:afterScreenUpdates:) and a layer renders itself (renderInContext:) into the
// current context.
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsdata.h"
#include "platform/graphics/canvas.h"
#include "platform/uikit/image.h"
#include "platform/uikit/view.h"

class UIGraphicsImageRendererFormat : public objc::Object {
public:
    static objc::Class staticClass();
    // preferredFormat: the main screen's scale, not opaque.
    static objc::Ref<UIGraphicsImageRendererFormat> preferred();

    double scale() const { return objc::send<double>(this, "scale"); }
    void setScale(double scale) { objc::send<void>(this, "setScale:", scale); }
    bool isOpaque() const { return objc::send<bool>(this, "opaque"); }
    void setOpaque(bool opaque) { objc::send<void>(this, "setOpaque:", opaque); }

private:
    friend struct UIGraphicsImageRendererFormatMethods;
    double scale_ = 1;
    bool opaque_ = false;
};

class UIGraphicsImageRendererContext : public objc::Object {
public:
    static objc::Class staticClass();
    ::CGContext* cgContext() const { return context_.get(); }
    // What has been drawn so far.
    objc::Ref<UIImage> currentImage() const { return objc::send<objc::Ref<UIImage>>(this, "currentImage"); }

private:
    friend struct UIGraphicsImageRendererContextMethods;
    friend struct UIGraphicsImageRendererMethods;
    objc::Ref<::CGContext> context_;
};

class UIGraphicsImageRenderer : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithSize:format:; nil format: the preferred one.
    static objc::Ref<UIGraphicsImageRenderer> make(CGSize size,
                                                   UIGraphicsImageRendererFormat* format = nullptr);

    // imageWithActions: with a block taking the UIGraphicsImageRendererContext.
    objc::Ref<UIImage> image(NSBlock* actions) const {
        return objc::send<objc::Ref<UIImage>(objc::id)>(this, "imageWithActions:", actions);
    }
    // PNGDataWithActions:
    objc::Ref<NSData> pngData(NSBlock* actions) const {
        return objc::send<objc::Ref<NSData>(objc::id)>(this, "PNGDataWithActions:", actions);
    }

private:
    friend struct UIGraphicsImageRendererMethods;
    CGRect bounds_;
    objc::Ref<UIGraphicsImageRendererFormat> format_;
};

namespace graphics {

// `view`'s hierarchy as an image of its bounds at `scale`: the renderer, the actions drawing the hierarchy.
objc::Ref<UIImage> snapshot(UIView* view, double scale);

}  // namespace graphics
