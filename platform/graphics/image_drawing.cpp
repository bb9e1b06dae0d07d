/*
 * Places an image's size in a box by content mode, then draws it one of two ways. A symbol becomes
 * an icon-font glyph looked up from its name, or a stroked square outline when no glyph matches. A
 * bitmap is premultiplied into a Cairo surface and scaled onto the fitted rectangle. drawImage
 * picks the branch by whether the image has a symbol name, and contentModeForGravity lets layers
 * reuse the same fitting.
 */
#include "platform/graphics/image_drawing.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/symbol_glyphs.h"
#include "platform/graphics/text_drawing.h"
#include "platform/uikit/image.h"

namespace {

// Symbols are drawn at the size of their image, as a 17-point glyph fills a 20-point image.
constexpr double kSymbolGlyphShare = 0.85;

void drawSymbol(cairo_t* cr, std::string_view name, CGRect rect, RGBAColor tint) {
    // Glyphs use the shorter side, so a 20x30 rectangle gives a 17-point glyph.
    double side = std::min(rect.size.width, rect.size.height);
    if (auto ligature = graphics::iconLigature(name))
        return graphics::drawTextInFamily(cr, *ligature, graphics::kIconFontFamily, side * kSymbolGlyphShare,
                                          tint, rect);
    // A name without a glyph still shows where the symbol is.
    cairo_save(cr);
    graphics::setSourceColor(cr, tint);
    // For a 24-point side the line width is 2 and the inset 4, outlining a 16x16 square; the width
    // never drops below 1.
    cairo_set_line_width(cr, std::max(1.0, side / 12));
    double inset = side / 6;
    cairo_rectangle(cr, rect.origin.x + inset, rect.origin.y + inset, rect.size.width - 2 * inset,
                    rect.size.height - 2 * inset);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawPixels(cairo_t* cr, const uikit::Bitmap& pixels, CGRect rect) {
    if (pixels.width <= 0 || pixels.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    // Cairo may pad each row, so rows are converted one by one at the stride rather than as one
    // block. The buffer must outlive the surface, which is destroyed before returning.
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(pixels.width));
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(stride / 4 * pixels.height));
    for (long row = 0; row < pixels.height; ++row)
        graphics::premultiply(pixels.rgba.data() + static_cast<std::size_t>(row * pixels.width) * 4,
                              argb.data() + static_cast<std::size_t>(row * stride / 4),
                              static_cast<std::size_t>(pixels.width));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, static_cast<int>(pixels.width),
        static_cast<int>(pixels.height), stride);
    cairo_save(cr);
    // Edge pixels repeat outwards, so scaling never fades the image's border into transparency.
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cr);
    cairo_translate(cr, rect.origin.x, rect.origin.y);
    // Maps image pixels onto the rectangle: 50 pixels drawn into 100 points scale by 2.
    cairo_scale(cr, rect.size.width / static_cast<double>(pixels.width),
                rect.size.height / static_cast<double>(pixels.height));
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

namespace graphics {

CGRect fittedRect(CGSize size, CGRect box, UIViewContentMode mode) {
    using M = UIViewContentMode;
    // An empty image size has no aspect to keep, so the whole box is used.
    if (size.width <= 0 || size.height <= 0) return box;
    CGSize drawn = size;
    if (mode == M::scaleToFill || mode == M::redraw) return box;
    if (mode == M::scaleAspectFit || mode == M::scaleAspectFill) {
        double sx = box.size.width / size.width, sy = box.size.height / size.height;
        // Fit takes the smaller factor and fill the larger: 100x50 in 200x200 gives 2 (200x100)
        // for fit, and 4 (400x200, overflowing the box) for fill.
        double s = mode == M::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        drawn = {size.width * s, size.height * s};
    }
    double left = box.origin.x, right = CGRectGetMaxX(box) - drawn.width;
    double top = box.origin.y, bottom = CGRectGetMaxY(box) - drawn.height;
    // Positions default to centred, and modes other than the scaling ones keep the image's own
    // size. The 200x100 fit above lands at y 50.
    double x = (left + right) / 2, y = (top + bottom) / 2;
    if (mode == M::left || mode == M::topLeft || mode == M::bottomLeft) x = left;
    if (mode == M::right || mode == M::topRight || mode == M::bottomRight) x = right;
    if (mode == M::top || mode == M::topLeft || mode == M::topRight) y = top;
    if (mode == M::bottom || mode == M::bottomLeft || mode == M::bottomRight) y = bottom;
    return {{x, y}, drawn};
}

UIViewContentMode contentModeForGravity(std::string_view gravity) {
    if (gravity == "resizeAspect") return UIViewContentMode::scaleAspectFit;
    if (gravity == "resizeAspectFill") return UIViewContentMode::scaleAspectFill;
    if (gravity == "center") return UIViewContentMode::center;
    // Any other gravity stretches the content to fill the box.
    return UIViewContentMode::scaleToFill;
}

void drawImage(cairo_t* cr, const UIImage& image, CGRect box, UIViewContentMode mode, RGBAColor tint) {
    CGRect rect = fittedRect(image.size(), box, mode);
    // Content past the box shows unless the layer clips it, as on the platform.
    if (!image.symbolName().empty())
        drawSymbol(cr, image.symbolName(), rect, tint);
    else
        drawPixels(cr, image.pixels(), rect);
}

}  // namespace graphics
