#pragma once
// What a view draws of its own over its background, in its bounds: a label's text, a field's text or
// placeholder, an image view's image, a switch's track and knob, a blur's tint.
#include <cairo.h>

class UIView;

namespace graphics {

void drawViewContent(cairo_t* cr, UIView& view);
// A rounded rectangle as the current path.
void roundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius);

}  // namespace graphics
