/*
 * Draws a CALayer tree with Cairo by recursion. Each layer draws its shadow first; then, under its
 * optional rounded clip, its background, gradient, contents image and view content; then its
 * sublayers moved into their own coordinates; then its border. A layer owned by a view takes its
 * background, alpha and placement from the view. Layers below full opacity draw into a group that
 * is painted once at that alpha.
 */
#include "platform/graphics/layer_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/nsnumber.h"
#include "platform/graphics/image_drawing.h"
#include "platform/graphics/text_drawing.h"
#include "platform/graphics/view_content.h"
#include "platform/uikit/gradient_layer.h"
#include "platform/uikit/image.h"
#include "platform/uikit/view.h"

namespace {

// A shadow's blur is drawn as this many rings fading outwards.
constexpr int kShadowRings = 6;

struct Shape {
    CGRect bounds;
    double radius;
    // Traces a rounded rectangle at the origin, grown outwards by grow on every side (a negative
    // value shrinks it), with the corner radius grown likewise.
    void path(cairo_t* cr, double grow = 0) const {
        graphics::roundedRectPath(cr, -grow, -grow, bounds.size.width + 2 * grow,
                                  bounds.size.height + 2 * grow, radius + grow);
    }
};

UIView* owningView(const CALayer& layer) {
    return objc::cast<UIView>(layer.delegate());
}

// Moves the origin from the superlayer's coordinates to `layer`'s: a view's layer by its centre and
// transform, any other by its frame's origin.
void enterSublayer(cairo_t* cr, CALayer& layer) {
    UIView* view = owningView(layer);
    if (!view) {
        CGRect frame = layer.frame();
        return cairo_translate(cr, frame.origin.x, frame.origin.y);
    }
    CGPoint center = view->center();
    CGSize size = view->bounds().size;
    CGAffineTransform t = view->transform();
    cairo_translate(cr, center.x, center.y);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
    // Translating to the centre, transforming, then moving back by half the size makes the
    // transform turn and scale about the centre. A 100x40 view centred at (60, 30) with an
    // identity transform ends with its origin at (10, 10).
    cairo_translate(cr, -size.width / 2, -size.height / 2);
}

void drawShadow(cairo_t* cr, const CALayer& layer, const Shape& shape) {
    float opacity = layer.shadowOpacity();
    auto color = layer.shadowColor();
    if (opacity <= 0 || !color) return;
    CGSize offset = layer.shadowOffset();
    double blur = std::max(0.0, layer.shadowRadius());
    RGBAColor rgba = color->rgba();
    cairo_save(cr);
    cairo_translate(cr, offset.width, offset.height);
    // Rings from the blur's edge inwards, each adding a share of the opacity.
    for (int ring = kShadowRings; ring >= 0; --ring) {
        rgba.alpha = color->rgba().alpha * opacity / (kShadowRings + 1);
        graphics::setSourceColor(cr, rgba);
        // Each ring's grow runs from blur/2 outwards down to -blur/2 inwards; with blur 12 the
        // rings grow 6, 4, 2, 0, -2, -4, -6. The fills overlap, so the core gets all seven shares
        // and the outermost edge only one.
        shape.path(cr, blur * ring / kShadowRings - blur / 2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void fillGradient(cairo_t* cr, const CAGradientLayer& layer, const Shape& shape) {
    const auto colors = layer.colors();
    if (colors.empty()) return;
    CGSize size = shape.bounds.size;
    CGPoint from = layer.startPoint(), to = layer.endPoint();
    // Start and end points are unit fractions of the size, so (0.5, 0) to (0.5, 1) runs from top
    // to bottom.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(from.x * size.width, from.y * size.height,
                                                           to.x * size.width, to.y * size.height);
    auto locations = layer.locations();
    std::size_t count = colors.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& color = colors[i];
        auto location = locations && i < locations->count() ? objc::cast<NSNumber>(locations->items()[i])
                                                            : objc::Ref<NSNumber>();
        // Without a usable location, stops are spread evenly: three colours sit at 0, 0.5 and 1,
        // and a single colour sits at 0.
        double offset = location     ? location->doubleValue()
                        : count == 1 ? 0
                                     : static_cast<double>(i) / static_cast<double>(count - 1);
        RGBAColor c = color->rgba();
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.red, c.green, c.blue, c.alpha);
    }
    cairo_set_source(cr, pattern);
    shape.path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void drawBorder(cairo_t* cr, const CALayer& layer, const Shape& shape) {
    double width = layer.borderWidth();
    auto color = layer.borderColor();
    if (width <= 0 || !color) return;
    graphics::setSourceColor(cr, color->rgba());
    cairo_set_line_width(cr, width);
    // Insetting by half the width keeps the stroke inside the bounds: a width of 2 on 100x50
    // strokes a 98x48 path at (1, 1).
    graphics::roundedRectPath(cr, width / 2, width / 2, shape.bounds.size.width - width,
                              shape.bounds.size.height - width, shape.radius - width / 2);
    cairo_stroke(cr);
}

void drawOwnContent(cairo_t* cr, CALayer& layer, UIView* view, const Shape& shape) {
    // A view's background colour wins over its layer's.
    auto background = view ? view->backgroundColor() : layer.backgroundColor();
    if (background) {
        graphics::setSourceColor(cr, background->rgba());
        shape.path(cr);
        cairo_fill(cr);
    }
    if (auto* gradient = objc::cast<CAGradientLayer>(&layer)) fillGradient(cr, *gradient, shape);
    if (auto image = objc::cast<UIImage>(layer.contents())) {
        CGRect box{{}, shape.bounds.size};
        // Symbol contents are tinted with the label colour.
        graphics::drawImage(cr, *image, box, graphics::contentModeForGravity(layer.contentsGravity()),
                            UIColor::named("labelColor")->rgba());
    }
    if (view) graphics::drawViewContent(cr, *view);
}

}  // namespace

namespace graphics {

void drawLayer(cairo_t* cr, CALayer& layer) {
    if (layer.isHidden()) return;
    UIView* view = owningView(layer);
    double alpha = layer.opacity() * (view ? view->alpha() : 1.0);
    if (alpha <= 0) return;
    Shape shape{layer.bounds(), layer.cornerRadius()};
    bool clips = layer.masksToBounds();

    cairo_save(cr);
    bool group = alpha < 1;
    // A group gathers the layer and its sublayers so that overlapping parts fade together, instead
    // of each part fading at the alpha on its own.
    if (group) cairo_push_group(cr);
    // Drawn before the clip, so masking never cuts off the shadow.
    drawShadow(cr, layer, shape);
    if (clips) {
        shape.path(cr);
        cairo_clip(cr);
    }
    drawOwnContent(cr, layer, view, shape);
    // Sublayers are placed relative to the bounds' origin, so bounds shifted to (0, 50) move them
    // up by 50; the translation is undone before the border.
    cairo_translate(cr, -shape.bounds.origin.x, -shape.bounds.origin.y);
    for (auto sublayers = layer.sublayers(); const auto& sub : sublayers) {
        cairo_save(cr);
        enterSublayer(cr, *sub);
        drawLayer(cr, *sub);
        cairo_restore(cr);
    }
    cairo_translate(cr, shape.bounds.origin.x, shape.bounds.origin.y);
    drawBorder(cr, layer, shape);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

}  // namespace graphics
