#pragma once
// Keeps the host running in the background: a background task renewed before it runs out, a renewal timer,
// and a silent sound looping in a playback session. One shared manager, made on first use.
#include "platform/device/audio.h"
#include "platform/device/run_loop_timer.h"

namespace zn {

inline constexpr const char* kKeepAliveConfigChanged = "ZN_KeepAliveConfigChanged";

class KeepAliveManager : public objc::Object {
public:
    static constexpr const char* kClassName = "KeepAliveManager";
    static constexpr double kRenewalInterval = 20, kRenewBelow = 30;
    static constexpr double kBackgroundNotificationDelay = 0.5, kForegroundNotificationDelay = 0.3,
                            kPrivateCallDelay = 0.5;

    static objc::Class staticClass();
    static KeepAliveManager& sharedManager();

    void handleEnterBackground() { objc::send<void>(this, "handleEnterBackground"); }
    void handleEnterForeground() { objc::send<void>(this, "handleEnterForeground"); }
    // Runs `selector` on the main queue after `delay`, unless the app has by then moved the other way: a
    // quick return must not leave keep-alive running in the foreground, nor a quick leave without it.
    void handleLater(const char* selector, double delay);

private:
    friend struct KeepAliveManagerMethods;
    bool enabled_ = false, isInBackground_ = false;
    unsigned long bgTaskIdentifier_ = 0;
    objc::Ref<NSTimer> bgTaskTimer_;
    objc::Ref<AVAudioPlayer> silentAudioPlayer_;
    long long timerFireCount_ = 0;
};

}  // namespace zn
