#include "platform/graphics/text_drawing.h"

#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "platform/uikit/font.h"
#include "platform/uikit/font_registry.h"

namespace {

// The system face is drawn with the compact CJK font, whose Latin letters are close to the layout metric;
// what it lacks (emoji, rare symbols) falls back in this order.
constexpr const char* kFallbacks = "WenQuanYi Micro Hei,DejaVu Sans,Noto Color Emoji";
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
    pango_layout_set_width(layout.get(), static_cast<int>(box.size.width * PANGO_SCALE));
    pango_layout_set_alignment(layout.get(), pangoAlignment(style.alignment));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    // A negative height counts lines; without a limit, as many lines as the box is tall.
    pango_layout_set_height(layout.get(), style.maxLines > 0
                                              ? static_cast<int>(-style.maxLines)
                                              : static_cast<int>(box.size.height * PANGO_SCALE));
    int width = 0, height = 0;
    pango_layout_get_size(layout.get(), &width, &height);
    double top = box.origin.y;
    if (style.centredVertically) top += (box.size.height - static_cast<double>(height) / PANGO_SCALE) / 2;
    cairo_save(cr);
    cairo_rectangle(cr, box.origin.x, box.origin.y, box.size.width, box.size.height);
    cairo_clip(cr);
    setSourceColor(cr, style.color);
    cairo_move_to(cr, box.origin.x, top);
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
