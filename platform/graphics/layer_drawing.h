#pragma once
// The layer tree drawn with Cairo: each layer in its own coordinates (its bounds' top left at the origin),
// its background, gradient, contents and its view's content, its sublayers clipped when it masks them, its
// border on top, a soft shadow beneath, all at its opacity (and its view's alpha).
#include <cairo.h>

class CALayer;

namespace graphics {

// Draws `layer` and its sublayers where the context's origin is the layer's bounds' top left. A hidden
// layer draws nothing.
void drawLayer(cairo_t* cr, CALayer& layer);

}  // namespace graphics
