#include "module/device/keep_alive_manager.h"

#include <memory>

#include "module/device/device_keys.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/services/bundle.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/application.h"
#include "platform/uikit/background_tasks.h"

namespace zn {

struct KeepAliveManagerMethods {
    using Self = KeepAliveManager;
    static Self* manager(objc::Object* self) { return static_cast<Self*>(self); }
    static UIApplication* app() { return UIApplication::sharedApplication(); }

    static objc::Ref<> init(objc::Object* self, objc::SEL) {
        Self* m = manager(self);
        m->bgTaskIdentifier_ = UIBackgroundTaskInvalid;
        m->enabled_ = NSUserDefaults::standardUserDefaults()->boolForKey(device_keys::kKeepAliveEnabled);
        auto* center = NSNotificationCenter::defaultCenter();
        center->addObserver(self, objc::sel("handleConfigChanged:"), kKeepAliveConfigChanged, nullptr);
        center->addObserver(self, objc::sel("appDidEnterBackground:"),
                            UIApplicationDidEnterBackgroundNotification, nullptr);
        center->addObserver(self, objc::sel("appWillEnterForeground:"),
                            UIApplicationWillEnterForegroundNotification, nullptr);
        return objc::Ref<>(self);
    }

    // The expiration handler ends its own task; the identifier is cleared only if no newer task took its
    // place.
    static void beginTask(Self* m) {
        auto task = std::make_shared<unsigned long>(UIBackgroundTaskInvalid);
        m->bgTaskIdentifier_ = *task = app()->beginBackgroundTask(Block<void()>::make([m, task] {
                                                                      app()->endBackgroundTask(*task);
                                                                      if (m->bgTaskIdentifier_ == *task)
                                                                          m->bgTaskIdentifier_ =
                                                                              UIBackgroundTaskInvalid;
                                                                  }).get());
    }
    static void endTask(Self* m) {
        if (m->bgTaskIdentifier_ == UIBackgroundTaskInvalid) return;
        app()->endBackgroundTask(m->bgTaskIdentifier_);
        m->bgTaskIdentifier_ = UIBackgroundTaskInvalid;
    }
    static void dropTimer(Self* m) {
        if (m->bgTaskTimer_) m->bgTaskTimer_->invalidate();
        m->bgTaskTimer_ = nullptr;
    }

    static void handleEnterBackground(objc::Object* self, objc::SEL) {
        Self* m = manager(self);
        if (!m->enabled_ || m->isInBackground_) return;
        m->isInBackground_ = true;
        m->timerFireCount_ = 0;
        beginTask(m);
        if (m->bgTaskIdentifier_ == UIBackgroundTaskInvalid) return;
        dropTimer(m);
        m->bgTaskTimer_ =
            NSTimer::scheduled(Self::kRenewalInterval, self, objc::sel("timerCallback:"), nullptr, true);
        NSRunLoop::mainRunLoop()->addTimer(m->bgTaskTimer_.get(), NSRunLoopCommonModes);
        m->bgTaskTimer_->fire();
        objc::send<void>(self, "playBlankAudio");
    }
    static void timerCallback(objc::Object* self, objc::SEL, objc::Object*) {
        ++manager(self)->timerFireCount_;
        objc::send<void>(self, "requestMoreBackgroundTime");
    }
    static void requestMoreBackgroundTime(objc::Object* self, objc::SEL) {
        Self* m = manager(self);
        if (!m->enabled_ || app()->backgroundTimeRemaining() >= Self::kRenewBelow) return;
        objc::send<void>(self, "playBlankAudio");
        endTask(m);
        beginTask(m);
    }
    static void playBlankAudio(objc::Object* self, objc::SEL) {
        Self* m = manager(self);
        if (!m->enabled_ || (m->silentAudioPlayer_ && m->silentAudioPlayer_->isPlaying())) return;
        AVAudioSession* session = AVAudioSession::sharedInstance();
        objc::Ref<NSError> error;
        if (!objc::send<bool(objc::id, unsigned long, objc::Ref<NSError>*)>(
                session,
                "setCategory:withOptions:error:", NSString::make(AVAudioSessionCategoryPlayback).get(),
                AVAudioSessionCategoryOptionMixWithOthers, &error))
            return;
        if (!objc::send<bool(bool, objc::Ref<NSError>*)>(session, "setActive:error:", true, &error)) return;
        auto path = NSBundle::mainBundle()->pathForResource("blank", "caf");
        if (!path) return;
        auto player = AVAudioPlayer::staticClass()->createInstance();
        m->silentAudioPlayer_ =
            objc::cast<AVAudioPlayer>(objc::send<objc::Ref<>(objc::id, objc::Ref<NSError>*)>(
                player.get(), "initWithContentsOfFile:error:", NSString::make(*path).get(), &error));
        if (error || !m->silentAudioPlayer_) return;
        objc::send<void>(m->silentAudioPlayer_.get(), "setNumberOfLoops:", -1L);
        objc::send<void>(m->silentAudioPlayer_.get(), "setVolume:", 0.0f);
        objc::send<bool>(m->silentAudioPlayer_.get(), "play");
    }
    static void handleEnterForeground(objc::Object* self, objc::SEL) {
        if (manager(self)->isInBackground_) objc::send<void>(self, "cleanup");
    }
    static void cleanup(objc::Object* self, objc::SEL) {
        Self* m = manager(self);
        m->isInBackground_ = false;
        dropTimer(m);
        if (m->silentAudioPlayer_) objc::send<void>(m->silentAudioPlayer_.get(), "stop");
        m->silentAudioPlayer_ = nullptr;
        endTask(m);
    }
    static void setEnabled(objc::Object* self, objc::SEL, bool enabled) {
        manager(self)->enabled_ = enabled;
        NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
        defaults->setBool(enabled, device_keys::kKeepAliveEnabled);
        defaults->synchronize();
        NSNotificationCenter::defaultCenter()->post(
            kKeepAliveConfigChanged, nullptr,
            NSDictionary::make({{NSString::make("enabled"), NSNumber::make(enabled)}}).get());
    }
    static void start(objc::Object* self, objc::SEL) {
        if (manager(self)->enabled_ && manager(self)->isInBackground_)
            objc::send<void>(self, "handleEnterBackground");
    }
    static void stop(objc::Object* self, objc::SEL) { objc::send<void>(self, "cleanup"); }
    // The switch follows the notification, so a change holds for the next stay in the background too.
    static void handleConfigChanged(objc::Object* self, objc::SEL, objc::Object* notification) {
        auto* posted = objc::cast<NSNotification>(notification);
        auto info = posted ? posted->userInfo() : nullptr;
        auto* value = objc::cast<NSNumber>(info ? info->objectForKey("enabled").get() : nullptr);
        if (!value) return;
        manager(self)->enabled_ = value->boolValue();
        if (!manager(self)->enabled_ && manager(self)->isInBackground_) objc::send<void>(self, "cleanup");
    }
    static void appDidEnterBackground(objc::Object* self, objc::SEL, objc::Object*) {
        manager(self)->handleLater("handleEnterBackground", Self::kBackgroundNotificationDelay);
    }
    static void appWillEnterForeground(objc::Object* self, objc::SEL, objc::Object*) {
        manager(self)->handleLater("handleEnterForeground", Self::kForegroundNotificationDelay);
    }

    static objc::Ref<> sharedManager(objc::Object*, objc::SEL) { return objc::Ref<>(&Self::sharedManager()); }
    template <auto Member>
    static auto field(objc::Object* self, objc::SEL) {
        return manager(self)->*Member;
    }

    static objc::Class define() {
        return objc::ClassBuilder<Self>(Self::kClassName, objc::rootClass())
            .ivar("enabled", &Self::enabled_)
            .ivar("isInBackground", &Self::isInBackground_)
            .ivar("bgTaskIdentifier", &Self::bgTaskIdentifier_)
            .ivar("bgTaskTimer", &Self::bgTaskTimer_)
            .ivar("silentAudioPlayer", &Self::silentAudioPlayer_)
            .ivar("timerFireCount", &Self::timerFireCount_)
            .classMethod("sharedManager", sharedManager)
            .method("init", init)
            .method("enabled", field<&Self::enabled_>)
            .method("isInBackground", field<&Self::isInBackground_>)
            .method("bgTaskIdentifier", field<&Self::bgTaskIdentifier_>)
            .method("bgTaskTimer", field<&Self::bgTaskTimer_>)
            .method("silentAudioPlayer", field<&Self::silentAudioPlayer_>)
            .method("timerFireCount", field<&Self::timerFireCount_>)
            .method("setEnabled:", setEnabled)
            .method("start", start)
            .method("stop", stop)
            .method("handleEnterBackground", handleEnterBackground)
            .method("handleEnterForeground", handleEnterForeground)
            .method("playBlankAudio", playBlankAudio)
            .method("requestMoreBackgroundTime", requestMoreBackgroundTime)
            .method("cleanup", cleanup)
            .method("timerCallback:", timerCallback)
            .method("handleConfigChanged:", handleConfigChanged)
            .method("appDidEnterBackground:", appDidEnterBackground)
            .method("appWillEnterForeground:", appWillEnterForeground)
            .get();
    }
};

objc::Class KeepAliveManager::staticClass() {
    static const objc::Class cls = KeepAliveManagerMethods::define();
    return cls;
}

KeepAliveManager& KeepAliveManager::sharedManager() {
    static KeepAliveManager* const shared = [] {
        auto made = objc::cast<KeepAliveManager>(staticClass()->createInstance());
        objc::send<objc::Ref<>>(made.get(), "init");
        return made.leak();
    }();
    return *shared;
}

void KeepAliveManager::handleLater(const char* selector, double delay) {
    const bool towardsBackground = std::string_view(selector) == "handleEnterBackground";
    dispatch::mainQueue().after(delay, [this, selector, towardsBackground] {
        const bool inBackground =
            UIApplication::sharedApplication()->applicationState() == UIApplicationState::background;
        if (inBackground == towardsBackground) objc::send<void>(this, selector);
    });
}

namespace {
[[maybe_unused]] const objc::Class registered = KeepAliveManager::staticClass();
}  // namespace

}  // namespace zn
