#pragma once
// The older way of drawing into an image: a bitmap context begun, made current, read as an image and ended,
// one stack per thread shared with UIGraphicsPushContext.
#include "platform/graphics/canvas.h"
#include "platform/uikit/image.h"

// A transparent (or, when opaque, black) bitmap context of `size` points at `scale` (0: the main screen's),
// pushed as the current context.
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, double scale);
// At scale 1, not opaque.
void UIGraphicsBeginImageContext(CGSize size);
// What the current context holds as an image; nil unless the current context is one begun above.
objc::Ref<UIImage> UIGraphicsGetImageFromCurrentImageContext();
// Pops the current context when it is one begun above; otherwise nothing.
void UIGraphicsEndImageContext();
