/*
 * Keeps a per-thread stack of bitmap contexts begun here, each also pushed onto the shared
 * current-context stack. Reading an image and ending act only while the current context is the top
 * of this stack, so a context pushed on top by other code makes both do nothing until it is
 * popped.
 */
#include "platform/graphics/image_context.h"

#include <vector>

#include "platform/uikit/screen.h"

namespace {

thread_local std::vector<objc::Ref<CGContext>> imageContexts;

bool currentIsImageContext() {
    return !imageContexts.empty() && UIGraphicsGetCurrentContext() == imageContexts.back().get();
}

}  // namespace

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, double scale) {
    auto context = CGContext::make(size, scale > 0 ? scale : UIScreen::mainScreen()->scale(), opaque);
    imageContexts.push_back(context);
    UIGraphicsPushContext(context.get());
}

void UIGraphicsBeginImageContext(CGSize size) {
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
}

objc::Ref<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    if (!currentIsImageContext()) return nullptr;
    const CGContext& context = *imageContexts.back();
    return UIImage::withPixels(context.bitmap(), context.scale());
}

void UIGraphicsEndImageContext() {
    if (!currentIsImageContext()) return;
    UIGraphicsPopContext();
    imageContexts.pop_back();
}
