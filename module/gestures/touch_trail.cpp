// UIApplication sendEvent:: after the host has the event, each touch's marker follows it, leaves tail dots
// while it moves, and fades when it lifts. The maps of markers and dot times are touched on the main
// thread only.
#include "module/gestures/touch_trail.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <unordered_map>

#include "module/core/config/config_keys.h"
#include "module/core/config/derived_from_defaults.h"
#include "module/gestures/touch_trail_rules.h"
#include "module/gestures/touch_trail_views.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/application.h"
#include "platform/uikit/view_animation.h"

namespace zn {
namespace trail {
namespace {

constexpr double kFadeSeconds = 0.3, kMarkerBorderWidth = 1, kDotShare = 0.7, kDotBorderWidth = 0.7;

struct Maps {
    std::unordered_map<const UITouch*, objc::Ref<ZNTouchTrailView>> markers;
    std::unordered_map<const UITouch*, double> lastDotTime;
};
Maps* maps = nullptr;

// One picture, kept until its file changes or another is chosen.
struct PictureCache {
    std::string path;
    std::timespec modified{};
    objc::Ref<UIImage> image;
};

objc::Ref<UIColor> colorOf(Rgba c) {
    return UIColor::make({c.red, c.green, c.blue, c.alpha});
}

// What drawing takes from the settings, worked out again only after they change: moves come many times a
// second.
struct Look {
    bool display = false;
    Settings settings;
    objc::Ref<UIColor> color, border;
};

Look readLook() {
    Settings settings = readSettings();
    objc::Ref<UIColor> color = colorOf(settings.color);
    return {NSUserDefaults::standardUserDefaults()->boolForKey(kZNConfigTouchTrailDisplayState->utf8()),
            std::move(settings), std::move(color), UIColor::white(1)};
}

bool aFingerCameDown(const UIEvent& event) {
    const auto& touches = event.touches();
    return std::any_of(touches.begin(), touches.end(),
                       [](const auto& touch) { return touch->phase() == UITouchPhase::began; });
}

struct Drawing {
    const Look& look;
    const UIEvent& event;
    const Settings& settings = look.settings;
    const objc::Ref<UIColor>&color = look.color, &border = look.border;
    // The file is looked at when a finger comes down; while fingers move, the picture read then serves.
    objc::Ref<UIImage> picture =
        settings.picture ? objc::cast<UIImage>(cachedPicture(settings.picturePath, aFingerCameDown(event)))
                         : nullptr;
};

objc::Ref<ZNTouchTrailView> makeMarker(const Drawing& d) {
    auto marker = ZNTouchTrailView::make();
    marker->trailSize = d.settings.size;
    marker->trailColor = d.color;
    marker->hasBorder = d.settings.border;
    marker->borderColor = d.border;
    marker->borderWidth = kMarkerBorderWidth;
    marker->useCustomImage = d.settings.picture;
    marker->customImageView->setImage(d.picture.get());
    marker->cornerRadiusRatio = d.settings.cornerRatio;
    return marker;
}

void fadeAway(objc::Ref<ZNTouchTrailView> marker) {
    uikit::animate({kFadeSeconds}, Block<void()>::make([marker] { marker->setAlpha(0); }).get(),
                   Block<void()>::make([marker] { marker->removeFromSuperview(); }).get());
}

// The finger is up: its marker fades and the touch is forgotten.
void release(const UITouch* touch) {
    if (auto found = maps->markers.find(touch); found != maps->markers.end()) {
        fadeAway(found->second);
        maps->markers.erase(found);
    }
    maps->lastDotTime.erase(touch);
}

void follow(UITouch* touch, const Drawing& d) {
    auto window = touch->window();
    if (!window) return;
    CGPoint at = touch->locationInView(window.get());
    auto found = maps->markers.find(touch);
    switch (touch->phase()) {
        case UITouchPhase::began: {
            if (found == maps->markers.end()) {
                found = maps->markers.emplace(touch, makeMarker(d)).first;
                window->addSubview(found->second);
            }
            found->second->updateWithPoint(at, false);
            if (d.settings.tail) maps->lastDotTime[touch] = dispatch::now();
            break;
        }
        case UITouchPhase::moved: {
            if (found != maps->markers.end()) found->second->updateWithPoint(at, true);
            if (!d.settings.tail) break;
            double now = dispatch::now();
            auto last = maps->lastDotTime.find(touch);
            if (last != maps->lastDotTime.end() && now - last->second < d.settings.interval) break;
            const Settings& s = d.settings;
            window->addSubview(ZNTouchTrailDotView::make(
                at, d.color.get(), d.border.get(), s.size * kDotShare, kDotBorderWidth, s.border, s.duration,
                s.picture, d.picture.get(), s.cornerRatio));
            maps->lastDotTime[touch] = now;
            break;
        }
        case UITouchPhase::ended:
        case UITouchPhase::cancelled:
            release(touch);
            break;
        case UITouchPhase::stationary:
            break;
    }
}

// A marker whose finger lifts after drawing was turned off (the flip of a switch on the trail's own page,
// say) still fades, so none is left standing on the screen.
void releaseStranded(const UIEvent& event) {
    for (const auto& touch : event.touches())
        if (touch->phase() == UITouchPhase::ended || touch->phase() == UITouchPhase::cancelled)
            release(touch.get());
}

void drawTrail(objc::Object* event) {
    auto* touches = objc::cast<UIEvent>(event);
    if (!maps || !touches) return;
    const Look& look = derivedFromDefaults<readLook>();
    if (!look.display) return releaseStranded(*touches);
    Drawing drawing{look, *touches};
    for (const auto& touch : touches->touches()) follow(touch.get(), drawing);
}

objc::Slot<void(objc::id)> previousSendEvent;
void sendEvent(objc::Object* self, objc::SEL cmd, objc::Object* event) {
    previousSendEvent(self, cmd, event);
    objc::guard([event] { drawTrail(event); });
}

// What the application class's load would do: the maps, then the capture listener.
void startUp() {
    if (maps) return;
    maps = new Maps;
    objc::Class listener = objc::getClass("ZNTouchTrailListener");
    objc::send<void>(objc::send<objc::Ref<>>(listener, "shared").get(), "start");
}

}  // namespace

objc::Ref<> cachedPicture(std::string_view path, bool lookAtFile) {
    static auto& cache = *new PictureCache;  // lives as long as the process, like the module
    if (!lookAtFile && !path.empty() && cache.path == path) return cache.image;
    // One stat: whether there is a file, and whether it changed since it was read.
    struct stat info {};
    const std::string file(path);
    if (file.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const std::timespec modified = info.st_mtim;
    if (cache.path != file || cache.modified.tv_sec != modified.tv_sec ||
        cache.modified.tv_nsec != modified.tv_nsec)
        cache = {file, modified, UIImage::withContentsOfFile(file)};
    return cache.image;
}

}  // namespace trail

void installTouchTrail() {
    objc::hookMessage("UIApplication", "sendEvent:", trail::sendEvent, trail::previousSendEvent);
    objc::guard(trail::startUp);
}

}  // namespace zn
