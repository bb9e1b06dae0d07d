#include "platform/graphics/text_drawing.h"

#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "platform/graphics/registered_fonts.h"
#include "platform/uikit/font.h"
#include "platform/uikit/font_registry.h"

namespace {

// The system face: Latin from a condensed face, whose letters are close to the layout metric's half a point
// size, then Chinese from the compact CJK font. Emoji come from fontconfig's own fallback: named here, the
// colour emoji face would take digits and their separators too, and draw them grey and wide.
constexpr const char* kFallbacks = "DejaVu Sans Condensed,WenQuanYi Micro Hei";
constexpr double kDefaultSize = 17;

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct DescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;
using DescriptionPtr = std::unique_ptr<PangoFontDescription, DescriptionDeleter>;

PangoWeight pangoWeight(double weight) {
    if (weight >= UIFontWeightHeavy) return PANGO_WEIGHT_HEAVY;
    if (weight >= UIFontWeightSemibold) return PANGO_WEIGHT_BOLD;
    if (weight >= UIFontWeightMedium) return PANGO_WEIGHT_MEDIUM;
    if (weight <= UIFontWeightThin) return PANGO_WEIGHT_THIN;
    if (weight <= UIFontWeightLight) return PANGO_WEIGHT_LIGHT;
    return PANGO_WEIGHT_NORMAL;
}

DescriptionPtr describe(std::string family, double weight, double size) {
    DescriptionPtr d(pango_font_description_new());
    pango_font_description_set_family(d.get(), family.c_str());
    pango_font_description_set_weight(d.get(), pangoWeight(weight));
    // Absolute: one point of the font is one unit of the context, which is in points.
    pango_font_description_set_absolute_size(d.get(), size * PANGO_SCALE);
    return d;
}

DescriptionPtr describe(const UIFont* font) {
    if (!font) return describe(kFallbacks, 0, kDefaultSize);
    std::string family = font->familyName() == uikit::kSystemFontFamily
                             ? std::string(kFallbacks)
                             : font->familyName() + "," + kFallbacks;
    return describe(std::move(family), font->weight(), font->pointSize());
}

PangoAlignment pangoAlignment(NSTextAlignment alignment) {
    switch (alignment) {
        case NSTextAlignment::center:
            return PANGO_ALIGN_CENTER;
        case NSTextAlignment::right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

LayoutPtr makeLayout(cairo_t* cr, std::string_view utf8, const PangoFontDescription* description) {
    graphics::useRegisteredFonts();
    LayoutPtr layout(pango_cairo_create_layout(cr));
    pango_layout_set_font_description(layout.get(), description);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

}  // namespace

namespace graphics {

void setSourceColor(cairo_t* cr, RGBAColor color) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void drawText(cairo_t* cr, std::string_view utf8, const TextStyle& style, CGRect box) {
    if (utf8.empty() || box.size.width <= 0 || box.size.height <= 0) return;
    auto description = describe(style.font);
    auto layout = makeLayout(cr, utf8, description.get());
    bool oneWholeLine = style.maxLines == 1 && style.fitsByMetric;
    if (!oneWholeLine) {
        pango_layout_set_width(layout.get(), static_cast<int>(box.size.width * PANGO_SCALE));
        pango_layout_set_alignment(layout.get(), pangoAlignment(style.alignment));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    // A negative height counts lines: the last one is truncated at the tail.
    if (style.maxLines > 0 && !oneWholeLine) {
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
        pango_layout_set_height(layout.get(), static_cast<int>(-style.maxLines));
    }
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    double left = box.origin.x;
    if (oneWholeLine && style.alignment == NSTextAlignment::center)
        left += (box.size.width - logical.width) / 2;
    else if (oneWholeLine && style.alignment == NSTextAlignment::right)
        left += box.size.width - logical.width;
    // Centred while it fits; text taller than its box starts at the top, as its first line matters most.
    double top = box.origin.y;
    if (style.centredVertically && logical.height <= box.size.height)
        top += (box.size.height - logical.height) / 2;
    cairo_save(cr);
    setSourceColor(cr, style.color);
    cairo_move_to(cr, left, top);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

void drawTextInFamily(cairo_t* cr, std::string_view utf8, std::string_view family, double size,
                      RGBAColor color, CGRect box) {
    auto description = describe(std::string(family), 0, size);
    auto layout = makeLayout(cr, utf8, description.get());
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    cairo_save(cr);
    setSourceColor(cr, color);
    cairo_move_to(cr, box.origin.x + (box.size.width - logical.width) / 2,
                  box.origin.y + (box.size.height - logical.height) / 2);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

}  // namespace graphics
