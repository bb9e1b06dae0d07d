#include "module/fonts/custom_font.h"

#include <atomic>
#include <mutex>

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/once.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/foundation/foundation.h"
#include "platform/objc/exception.h"
#include "platform/uikit/graphics_font.h"

namespace zn::fonts {
namespace {

// Written by a load under `loadMutex` before `loaded` is set; read only once `loaded` is seen.
struct State {
    std::atomic<bool> enabled{false};
    std::atomic<bool> loaded{false};
    std::mutex loadMutex;
    LoadedFont font;
    // The platform's answer for the font's name, asked once at load: a registered font stays registered, so
    // every later size is this font at that size, without asking the platform again.
    objc::Ref<UIFont> named;
};

// Per thread: the module's own request lets only itself through, never another thread's text.
thread_local bool lookupInProgress = false;

State& state() {
    static State* const shared = new State;  // hooks may draw text while statics are destroyed
    return *shared;
}

std::string storedText(NSString* key) {
    objc::Ref<NSString> value = NSUserDefaults::standardUserDefaults()->stringForKey(key->utf8());
    return value ? value->utf8() : std::string();
}

// The flag for the length of the module's own request, whatever way the request leaves.
class OwnRequest {
public:
    OwnRequest() { lookupInProgress = true; }
    ~OwnRequest() { lookupInProgress = false; }
    OwnRequest(const OwnRequest&) = delete;
    OwnRequest& operator=(const OwnRequest&) = delete;
};

}  // namespace

bool isEnabled() {
    return state().enabled;
}

void refreshEnabled() {
    state().enabled = NSUserDefaults::standardUserDefaults()->boolForKey(kZNConfigCustomFontEnabled->utf8());
}

bool isLoaded() {
    return state().loaded;
}

bool isLookupInProgress() {
    return lookupInProgress;
}

LoadedFont loadedFont() {
    return isLoaded() ? state().font : LoadedFont{};
}

void loadCustomFont() {
    State& s = state();
    std::lock_guard lock(s.loadMutex);
    if (s.loaded) return;
    const std::string path = storedText(kZNConfigCustomFontPath);
    const std::string storedName = storedText(kZNConfigCustomFontName);
    if (path.empty() || !files::fileExists(path)) return;
    s.font.fontPath = path;
    std::optional<std::string> bytes = files::contentsAtPath(path);
    if (!bytes) return;
    objc::Ref<CGFont> font = CGFont::make(NSData::make(*bytes).get());
    if (!font || !CTFontManagerRegisterGraphicsFont(font.get())) return;
    s.font.postScriptName = storedName.empty() ? font->face().name : storedName;
    objc::guard([&] {
        // The hooked creator: it must let this request through rather than wait for this very load.
        OwnRequest own;
        s.named = UIFont::named(s.font.postScriptName, 12);
        if (s.named) s.font.familyName = s.named->familyName();
    });
    s.loaded = true;
}

void ensureCustomFontLoaded() {
    static dispatch::OnceFlag firstUse;
    dispatch::once(firstUse, loadCustomFont);
}

objc::Ref<UIFont> customFontOfSize(double size) {
    State& s = state();
    if (!s.enabled || !s.loaded || s.font.postScriptName.empty()) return nullptr;
    if (s.named) return s.named->withSize(size);
    return objc::guarded(
        [&]() -> objc::Ref<UIFont> {
            OwnRequest own;
            if (objc::Ref<UIFont> found = UIFont::named(s.font.postScriptName, size)) return found;
            if (!s.font.familyName.empty()) {
                auto names = objc::send<objc::Ref<NSArray>>(UIFont::staticClass(), "fontNamesForFamilyName:",
                                                            NSString::make(s.font.familyName).get());
                if (names && names->count() > 0) {
                    if (auto first = stringValue(names->objectAtIndex(0)))
                        if (objc::Ref<UIFont> found = UIFont::named(*first, size)) return found;
                }
            }
            if (!s.font.fontPath.empty())
                return UIFont::named(files::deletingPathExtension(files::lastPathComponent(s.font.fontPath)),
                                     size);
            return nullptr;
        },
        objc::Ref<UIFont>());
}

}  // namespace zn::fonts
