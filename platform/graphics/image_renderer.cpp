/*
 * Implements the image renderer, its format and its drawing context as runtime classes built with
 * ClassBuilder, each defined once on first use of staticClass. Rendering makes a bitmap context
 * from the renderer's bounds and format and pushes it as current. It then runs the actions block
 * with a renderer context wrapping it, pops it, and turns the bitmap into an image or PNG data.
 * Views and layers get their drawing methods at load, and snapshot joins the two by drawing a
 * view's hierarchy inside a renderer.
 */
#include "platform/graphics/image_renderer.h"

#include "platform/graphics/layer_drawing.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/geometry.h"
#include "platform/uikit/screen.h"

namespace {

objc::Ref<UIImage> imageOf(const CGContext& context) {
    return UIImage::withPixels(context.bitmap(), context.scale());
}

// renderInContext: the layer in its own coordinates at the context's origin.
void renderInContext(objc::Object* self, objc::SEL, objc::Object* target) {
    // A target that is not a CGContext draws nothing.
    auto* context = objc::cast<CGContext>(target);
    if (!context) return;
    cairo_t* cr = context->cairo();
    // Saving and restoring keeps the layer's drawing from leaving transforms or clips on the
    // caller's context.
    cairo_save(cr);
    graphics::drawLayer(cr, *static_cast<CALayer*>(self));
    cairo_restore(cr);
}

// drawViewHierarchyInRect:afterScreenUpdates: the view's bounds fitted into `rect` of the current context;
// NO when there is none. Pending layout runs first, as a screen update would.
bool drawViewHierarchy(objc::Object* self, objc::SEL, CGRect rect, bool) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return false;
    auto* view = static_cast<UIView*>(self);
    view->layoutIfNeeded();
    CGSize size = view->bounds().size;
    // A zero-size view would divide by zero in the scale below.
    if (size.width <= 0 || size.height <= 0) return false;
    cairo_t* cr = context->cairo();
    cairo_save(cr);
    cairo_translate(cr, rect.origin.x, rect.origin.y);
    // Scales the bounds onto rect: a 100x50 view drawn into a 200x100 rect draws at 2x.
    cairo_scale(cr, rect.size.width / size.width, rect.size.height / size.height);
    graphics::drawLayer(cr, *view->layer());
    cairo_restore(cr);
    return true;
}

}  // namespace

struct UIGraphicsImageRendererFormatMethods {
    static objc::Ref<> preferred(objc::Object*, objc::SEL) {
        auto format = objc::cast<UIGraphicsImageRendererFormat>(
            UIGraphicsImageRendererFormat::staticClass()->createInstance());
        // The scale comes from the main screen, and opaque keeps its default of false.
        format->scale_ = UIScreen::mainScreen()->scale();
        return format;
    }
    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UIGraphicsImageRendererFormat> b("UIGraphicsImageRendererFormat",
                                                            objc::rootClass());
        addAccessors<&UIGraphicsImageRendererFormat::scale_>(b, "scale", "setScale:");
        addAccessors<&UIGraphicsImageRendererFormat::opaque_>(b, "opaque", "setOpaque:");
        // Both class methods answer with the same preferred format.
        return b.classMethod("preferredFormat", preferred).classMethod("defaultFormat", preferred).get();
    }
};

struct UIGraphicsImageRendererContextMethods {
    static objc::Ref<CGContext> cgContext(objc::Object* self, objc::SEL) {
        // Returns the wrapped context as a reference, where cgContext() in the header gives a raw
        // pointer.
        return static_cast<UIGraphicsImageRendererContext*>(self)->context_;
    }
    static objc::Ref<UIImage> currentImage(objc::Object* self, objc::SEL) {
        return imageOf(*static_cast<UIGraphicsImageRendererContext*>(self)->context_);
    }
    static objc::Class define() {
        return objc::ClassBuilder<UIGraphicsImageRendererContext>("UIGraphicsImageRendererContext",
                                                                  objc::rootClass())
            .method("CGContext", cgContext)
            .method("currentImage", currentImage)
            .get();
    }
};

struct UIGraphicsImageRendererMethods {
    static UIGraphicsImageRenderer* renderer(objc::Object* self) {
        return static_cast<UIGraphicsImageRenderer*>(self);
    }

    static objc::Ref<> initWithBounds(objc::Object* self, objc::SEL, CGRect bounds,
                                      UIGraphicsImageRendererFormat* format) {
        // Standardizing makes a negative width or height positive by moving the origin, so the
        // context below gets a positive size.
        renderer(self)->bounds_ = CGRectStandardize(bounds);
        // A nil format falls back to preferredFormat.
        renderer(self)->format_ = format ? objc::Ref<UIGraphicsImageRendererFormat>(format)
                                         : UIGraphicsImageRendererFormat::preferred();
        return objc::Ref<>(self);
    }
    static objc::Ref<> initWithSizeFormat(objc::Object* self, objc::SEL cmd, CGSize size,
                                          UIGraphicsImageRendererFormat* format) {
        return initWithBounds(self, cmd, {{}, size}, format);
    }
    static objc::Ref<> initWithSize(objc::Object* self, objc::SEL cmd, CGSize size) {
        return initWithBounds(self, cmd, {{}, size}, nullptr);
    }

    // The actions draw with the bounds' origin at the image's top left and the context current.
    static objc::Ref<::CGContext> run(const UIGraphicsImageRenderer* r, objc::Object* actions) {
        auto context = ::CGContext::make(r->bounds_.size, r->format_->scale(), r->format_->isOpaque());
        auto rendererContext = objc::cast<UIGraphicsImageRendererContext>(
            UIGraphicsImageRendererContext::staticClass()->createInstance());
        rendererContext->context_ = context;
        // Shifts drawing so the bounds' origin lands at the image's top left: bounds at (10, 20)
        // put that point at (0, 0).
        cairo_translate(context->cairo(), -r->bounds_.origin.x, -r->bounds_.origin.y);
        UIGraphicsPushContext(context.get());
        // The context is popped whether the block returns or throws, so the current-context stack
        // stays balanced.
        try {
            invokeBlock(actions, rendererContext.get());
        } catch (...) {
            UIGraphicsPopContext();
            throw;
        }
        UIGraphicsPopContext();
        // Returned after popping; the bitmap keeps what the actions drew.
        return context;
    }
    static objc::Ref<UIImage> imageWithActions(objc::Object* self, objc::SEL, objc::Object* actions) {
        return imageOf(*run(renderer(self), actions));
    }
    static objc::Ref<NSData> pngDataWithActions(objc::Object* self, objc::SEL, objc::Object* actions) {
        // Encodes the bitmap directly rather than going through a UIImage.
        return NSData::make(uikit::encodePNG(run(renderer(self), actions)->bitmap()));
    }
    static objc::Ref<UIGraphicsImageRendererFormat> format(objc::Object* self, objc::SEL) {
        return renderer(self)->format_;
    }

    static objc::Class define() {
        return objc::ClassBuilder<UIGraphicsImageRenderer>("UIGraphicsImageRenderer", objc::rootClass())
            .method("initWithBounds:format:", initWithBounds)
            .method("initWithSize:format:", initWithSizeFormat)
            .method("initWithSize:", initWithSize)
            .method("imageWithActions:", imageWithActions)
            .method("PNGDataWithActions:", pngDataWithActions)
            .method("format", format)
            .get();
    }
};

objc::Class UIGraphicsImageRendererFormat::staticClass() {
    // A function-local static defines the class once, even when it is first reached from several
    // threads.
    static const objc::Class cls = UIGraphicsImageRendererFormatMethods::define();
    return cls;
}
objc::Ref<UIGraphicsImageRendererFormat> UIGraphicsImageRendererFormat::preferred() {
    return objc::send<objc::Ref<UIGraphicsImageRendererFormat>>(staticClass(), "preferredFormat");
}

objc::Class UIGraphicsImageRendererContext::staticClass() {
    static const objc::Class cls = UIGraphicsImageRendererContextMethods::define();
    return cls;
}

objc::Class UIGraphicsImageRenderer::staticClass() {
    static const objc::Class cls = UIGraphicsImageRendererMethods::define();
    return cls;
}
objc::Ref<UIGraphicsImageRenderer> UIGraphicsImageRenderer::make(CGSize size,
                                                                 UIGraphicsImageRendererFormat* format) {
    auto renderer = objc::cast<UIGraphicsImageRenderer>(staticClass()->createInstance());
    // Runs the initializer through message dispatch; it returns the same object, which is the one
    // kept.
    objc::send<objc::Ref<>(CGSize, objc::id)>(renderer.get(), "initWithSize:format:", size, format);
    return renderer;
}

namespace graphics {

objc::Ref<UIImage> snapshot(UIView* view, double scale) {
    auto format = UIGraphicsImageRendererFormat::preferred();
    // Only the scale changes; opaque stays false from the preferred format.
    format->setScale(scale);
    CGRect bounds = view->bounds();
    auto renderer = UIGraphicsImageRenderer::make(bounds.size, format.get());
    // Holds a strong reference so the view lives as long as the block that draws it.
    objc::Ref<UIView> keep(view);
    return renderer->image(
        Block<void(objc::Object*)>::make([keep, bounds](objc::Object*) {
            objc::send<bool(CGRect, bool)>(
                keep.get(), "drawViewHierarchyInRect:afterScreenUpdates:", CGRect{{}, bounds.size}, true);
        }).get());
}

}  // namespace graphics

namespace {

// The drawing methods of views and layers live here, with the renderer, and exist from load on.
[[maybe_unused]] const bool registered = [] {
    // Adding methods to UIView and CALayer calls their staticClass, which defines those classes if
    // that has not happened yet.
    objc::addMethod(UIView::staticClass(), objc::sel("drawViewHierarchyInRect:afterScreenUpdates:"),
                    drawViewHierarchy);
    objc::addMethod(CALayer::staticClass(), objc::sel("renderInContext:"), renderInContext);
    // Touching each staticClass forces its definition now; a null class makes the flag false.
    for (objc::Class cls :
         {CGContext::staticClass(), UIGraphicsImageRendererFormat::staticClass(),
          UIGraphicsImageRendererContext::staticClass(), UIGraphicsImageRenderer::staticClass()})
        if (!cls) return false;
    return true;
}();

}  // namespace
