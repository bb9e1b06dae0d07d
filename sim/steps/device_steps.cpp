// The device features: steps walked and reported, positioning and the map screen, game stickers, and the app
// going to the background and back. The device's own events (tasks, sound, suspension) print as they happen.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "host/message_manager.h"
#include "platform/defaults/user_defaults.h"
#include "platform/device/app_suspension.h"
#include "platform/device/audio.h"
#include "platform/device/geocoder.h"
#include "platform/device/map_view.h"
#include "platform/device/motion.h"
#include "platform/foundation/foundation.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/application.h"
#include "platform/uikit/background_tasks.h"
#include "platform/uikit/search_bar.h"
#include "platform/uikit/testing.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

std::string degrees(CLLocationCoordinate2D c) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f, %.6f", c.latitude, c.longitude);
    return text;
}

void walk(Phone&, const StepArgs& a) {
    device::Pedometer::walk(static_cast<long>(countArgument(a[0])));
    say(Source::device, "the person walked " + a[0] + " steps");
}

void showSteps(Phone& p, const StepArgs&) {
    say(Source::device, "counted today: " + std::to_string(device::Pedometer::stepsToday()) + " steps");
    say(Source::host, "reports today: " + std::to_string(p.app().reportedSteps()) + " steps");
}

void locate(Phone& p, const StepArgs&) {
    auto& service = p.app().locationService();
    service.onUse([](CLLocationCoordinate2D c) { say(Source::host, "location " + degrees(c)); });
    const std::size_t starts = device::LocationHardware::starts();
    service.start();
    say(Source::host, "started locating; positioning hardware " +
                          std::string(device::LocationHardware::starts() > starts ? "on" : "not started"));
}

// The utilities page's part: it keeps the point chosen on the map.
struct MapChoiceKeeper : objc::Object {
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<MapChoiceKeeper>("SimMapChoiceKeeper", objc::rootClass())
                .method(
                    "didSelectLocationWithLatitude:longitude:",
                    +[](objc::Object*, objc::SEL, double latitude, double longitude) {
                        NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
                        defaults->setDouble(latitude, "com.zephyrnook.fakeLocation.lat");
                        defaults->setDouble(longitude, "com.zephyrnook.fakeLocation.lng");
                        say(Source::module, "virtual location set to " + degrees({latitude, longitude}));
                    })
                .get();
        return cls;
    }
};

objc::Ref<MKMapView> mapOnScreen(Phone& p) {
    auto top = p.app().navigation().topViewController();
    if (!top || std::string(objc::className(top.get())) != "MapViewController")
        throw std::runtime_error("the map screen is not open");
    auto map = objc::cast<MKMapView>(objc::send<objc::Ref<>>(top.get(), "mapView"));
    if (!map) throw std::runtime_error("the map screen shows no map");
    return map;
}

void showPins(MKMapView* map) {
    const auto pins = map->annotations();
    if (pins.empty()) say(Source::device, "the map shows no pin");
    for (const auto& pin : pins) {
        auto* p = objc::cast<MKPointAnnotation>(pin.get());
        say(Source::device,
            "pin at " + degrees(p->coordinate()) + (p->title().empty() ? "" : " \"" + p->title() + "\""));
    }
    const auto region = map->region();
    char span[64];
    std::snprintf(span, sizeof span, " (%.4f° × %.4f°)", region.span.latitudeDelta,
                  region.span.longitudeDelta);
    say(Source::device, "map centred on " + degrees(region.center) + span);
}

void openMap(Phone& p, const StepArgs&) {
    objc::Class cls = objc::getClass("MapViewController");
    if (!cls) throw std::runtime_error("the module has no MapViewController");
    static const auto keeper = objc::cast<MapChoiceKeeper>(MapChoiceKeeper::staticClass()->createInstance());
    auto screen = UIViewController::make(cls);
    objc::send<void(objc::id)>(screen.get(), "setDelegate:", keeper.get());
    p.app().navigation().push(screen.get(), false);
    p.wait(0.5);
    p.showScreen();
}

void searchMap(Phone& p, const StepArgs& a) {
    auto map = mapOnScreen(p);
    const std::string words = joinedWords(a, 0);
    say(Source::scenario, "searches for \"" + words + "\"");
    auto bar = objc::cast<UISearchBar>(
        objc::send<objc::Ref<>>(p.app().navigation().topViewController().get(), "searchBar"));
    bar->search(words);
    p.wait(0);
    showPins(map.get());
}

// The map's pins, after a finger has pressed on it.
void listPins(Phone& p, const StepArgs&) {
    showPins(mapOnScreen(p).get());
}

void sendGame(Phone& p, const StepArgs& a) {
    const unsigned int game = a[1] == "rps" ? host::kRockPaperScissors
                              : a[1] == "die"
                                  ? host::kDie
                                  : throw std::invalid_argument("a game is rps or die, not " + a[1]);
    say(Source::scenario, "sends the " + std::string(game == host::kDie ? "die" : "rock-paper-scissors") +
                              " sticker to " + a[0]);
    p.app().sendGameSticker(a[0], game);
}

// The utilities page's part: it writes the switch and tells the keep-alive manager.
void keepAlive(Phone&, const StepArgs& a) {
    const bool on = a[0] == "on";
    if (!on && a[0] != "off") throw std::invalid_argument("keepalive is on or off, not " + a[0]);
    NSUserDefaults::standardUserDefaults()->setBool(on, "com.zephyrnook.keepAlive.enabled");
    NSNotificationCenter::defaultCenter()->post(
        "ZN_KeepAliveConfigChanged", nullptr,
        NSDictionary::make({{NSString::make("enabled"), NSNumber::make(on)}}).get());
    say(Source::scenario, std::string("keep-alive turned ") + (on ? "on" : "off"));
}

// What the device and the app do in the background prints as it happens.
void watchTheBackground() {
    static bool watching = false;
    if (std::exchange(watching, true)) return;
    uikit::addBackgroundTaskObserver([](uikit::BackgroundTaskEvent e, unsigned long task) {
        static const char* const what[] = {"begun", "ended", "expiring"};
        say(Source::device,
            "background task " + std::to_string(task) + " " + what[static_cast<int>(e)] + " (" +
                std::to_string(
                    static_cast<long>(UIApplication::sharedApplication()->backgroundTimeRemaining())) +
                " s left)");
    });
    AVAudioPlayer::addPlaybackObserver([](const AVAudioPlayer& player, bool playing) {
        say(Source::device,
            "sound " + std::filesystem::path(player.path()).filename().string() +
                (playing ? " playing (loops " + std::to_string(player.numberOfLoops()) + ", volume " +
                               std::to_string(static_cast<int>(player.volume() * 100)) + "%)"
                         : " stopped"));
    });
    device::addSuspensionObserver([](bool suspended) {
        say(Source::device, suspended ? "the app is suspended" : "the app runs again");
    });
    // The module's renewal ticks, watched as a debugger would.
    static objc::Slot<void(objc::id)> previousTick;
    objc::hookMessage(
        "KeepAliveManager", "timerCallback:",
        +[](objc::Object* self, objc::SEL cmd, objc::Object* timer) {
            previousTick(self, cmd, timer);
            say(Source::module,
                "keep-alive tick " + std::to_string(objc::send<long long>(self, "timerFireCount")));
        },
        previousTick);
}

void toBackground(Phone& p, const StepArgs&) {
    watchTheBackground();
    say(Source::scenario, "leaves the app");
    UIApplication::sharedApplication()->enterBackground();
    p.wait(0);
}
void toForeground(Phone& p, const StepArgs&) {
    say(Source::scenario, "comes back to the app");
    UIApplication::sharedApplication()->enterForeground();
    p.wait(0);
}

void reportGameMessages() {
    static bool watching = false;
    if (std::exchange(watching, true)) return;
    NSNotificationCenter::defaultCenter()->addObserver(
        host::kMessageAddedNotification, nullptr, [](NSNotification* n) {
            auto info = n->userInfo();
            auto* message =
                objc::cast<host::CMessageWrap>(info ? info->objectForKey("message").get() : nullptr);
            if (!message || message->gameType == 0) return;
            say(Source::host, "sent game result " + std::to_string(message->gameContent) + " to " +
                                  stringValue(info->objectForKey("chat")).value_or("?") + ", sticker " +
                                  (message->emoticonMD5 ? message->emoticonMD5->utf8() : "-"));
        });
}

const StepRegistration deviceSteps{
    {"walk", {1, false, walk}},
    {"steps", {0, false, showSteps}},
    {"locate", {0, false, locate}},
    {"map", {0, false, openMap}},
    {"search", {1, true, searchMap}},
    {"pins", {0, false, listPins}},
    {"game",
     {2, false,
      [](Phone& p, const StepArgs& a) {
          reportGameMessages();
          sendGame(p, a);
      }}},
    {"keepalive", {1, false, keepAlive}},
    {"background", {0, false, toBackground}},
    {"foreground", {0, false, toForeground}},
};

}  // namespace
}  // namespace sim
