#pragma once
// Sound, as state only: the shared audio session (category, options, active) and players (loaded from a
// file, playing or not, loops, volume). A sound playing in an active playback session keeps the app running
// in the background (app_suspension.h). Nothing is heard.
#include <functional>
#include <string>
#include <string_view>

#include "platform/foundation/nserror.h"
#include "platform/objc/runtime.h"

inline constexpr const char* AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline constexpr unsigned long AVAudioSessionCategoryOptionMixWithOthers = 1;

class AVAudioSession : public objc::Object {
public:
    static objc::Class staticClass();
    static AVAudioSession* sharedInstance();

    std::string category() const { return category_; }
    unsigned long categoryOptions() const { return options_; }
    bool isActive() const { return active_; }
    bool playsInBackground() const { return active_ && category_ == AVAudioSessionCategoryPlayback; }

    // The device's side: another app holding the audio hardware makes activation fail.
    void setActivationRefused(bool refused) { activationRefused_ = refused; }

private:
    friend struct AVAudioSessionMethods;
    std::string category_ = AVAudioSessionCategoryAmbient;
    unsigned long options_ = 0;
    bool active_ = false, activationRefused_ = false;
};

class AVAudioPlayer : public objc::Object {
public:
    static objc::Class staticClass();
    ~AVAudioPlayer() override;

    bool isPlaying() const { return playing_; }
    long numberOfLoops() const { return loops_; }
    float volume() const { return volume_; }
    const std::string& path() const { return path_; }

    // The device's side: an interruption (a call) stops every player that is playing.
    static void interruptAll();
    // Told whenever a player starts or stops, on the thread that did it; observers live for the process.
    static void addPlaybackObserver(std::function<void(const AVAudioPlayer&, bool playing)> observer);

private:
    friend struct AVAudioPlayerMethods;
    void setPlaying(bool playing);

    std::string path_;
    bool playing_ = false;
    long loops_ = 0;
    float volume_ = 1;
};
