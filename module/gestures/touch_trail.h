#pragma once
// The touch trail: a marker under every finger on the host's screen, with an optional tail of fading dots,
// drawn from the application's event dispatch while the display state says so.
#include <string_view>

#include "platform/objc/runtime.h"

namespace zn {

// The installer row.
void installTouchTrail();

namespace trail {
// Recomputes and stores the display state from the switches and the screen's capture.
void refreshDisplayState();
// The picture file at `path` as an image, read again only when the file changes; nil when there is none.
// Without `lookAtFile`, the picture last read for the same path is trusted without asking the disk.
objc::Ref<> cachedPicture(std::string_view path, bool lookAtFile = true);
}  // namespace trail

}  // namespace zn
