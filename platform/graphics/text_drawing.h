#pragma once
// Text set by Pango into a box: the font's face (the system's through a CJK font with fallbacks), a colour,
// an alignment, a number of lines, the last one truncated at the tail.
#include <cairo.h>

#include <string_view>

#include "platform/foundation/geometry.h"
#include "platform/services/rgba_color.h"
#include "platform/uikit/text_alignment.h"

class UIFont;

namespace graphics {

struct TextStyle {
    const UIFont* font = nullptr;  // nil: the system font at 17 points
    RGBAColor color;
    NSTextAlignment alignment = NSTextAlignment::natural;
    long maxLines = 1;  // 0: as many as the text needs
    bool centredVertically = true;
    // Layout measures text by the documented metric, not by these glyphs: text the metric says fits is
    // drawn whole (past the box by a little, if need be); only text it says does not fit is truncated.
    bool fitsByMetric = false;
};

void drawText(cairo_t* cr, std::string_view utf8, const TextStyle& style, CGRect box);
// Draws `utf8` in a named family (the icon font) at `size`, centred in `box`.
void drawTextInFamily(cairo_t* cr, std::string_view utf8, std::string_view family, double size,
                      RGBAColor color, CGRect box);

void setSourceColor(cairo_t* cr, RGBAColor color);

}  // namespace graphics
