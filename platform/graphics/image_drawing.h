#pragma once
// Images into a box: pixels scaled by a fit (as a view's content mode or a layer's gravity places them),
// symbol images as the icon font's glyph in a tint, an empty box for a symbol the font has no glyph for.
#include <cairo.h>

#include <string_view>

#include "platform/foundation/geometry.h"
#include "platform/services/rgba_color.h"
#include "platform/uikit/view.h"

class UIImage;

namespace graphics {

// The rectangle an image of `size` takes in `box` by `mode`.
CGRect fittedRect(CGSize size, CGRect box, UIViewContentMode mode);
// A layer's contentsGravity as the content mode that places content the same way.
UIViewContentMode contentModeForGravity(std::string_view gravity);

void drawImage(cairo_t* cr, const UIImage& image, CGRect box, UIViewContentMode mode, RGBAColor tint);

}  // namespace graphics
