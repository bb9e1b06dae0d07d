#pragma once
// The picked font's process-wide state: loaded (registered with the platform) at most once per process,
// then looked up at any size for the hooks that put it in place of the host's fonts.
#include <string>

#include "platform/objc/runtime.h"
#include "platform/uikit/font.h"

namespace zn::fonts {

// The switch, cached: read at load and at each activation of the host.
bool isEnabled();
void refreshEnabled();

// Registers the font the stored path names, unless one was already loaded. Quietly does nothing when
// no font is picked, its file is gone or is no font, or the platform refuses it (the next activation
// tries again).
void loadCustomFont();
bool isLoaded();
// The first load from a hook, once per process however many threads ask together.
void ensureCustomFontLoaded();

// The custom font at a size, or nil while none is loaded or the switch is off.
objc::Ref<UIFont> customFontOfSize(double size);

// Set, on the asking thread only, while the module asks the platform for its own font, so that the hooks
// let those requests through.
bool isLookupInProgress();

// What a load remembered, for those that show it.
struct LoadedFont {
    std::string fontPath, postScriptName, familyName;
};
LoadedFont loadedFont();

}  // namespace zn::fonts
