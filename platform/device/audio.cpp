/*
 * Gives the audio session and player classes their runtime methods and keeps the players' state.
 * Selectors are bound to static functions that read and write the C++ fields, and the session is
 * one instance for the process. Every player loaded from a file joins a process-wide list, kept
 * under one mutex with the playback observers, so an interruption can reach them all. Starting or
 * stopping a player tells those observers and asks device suspension to hold or release the app.
 */
#include "platform/device/audio.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/device/app_suspension.h"
#include "platform/foundation/foundation.h"

namespace {

constexpr const char* kErrorDomain = "NSOSStatusErrorDomain";
constexpr long kFileNotFound = -43;                 // fnfErr
constexpr long kUnsupportedFile = 1954115647;       // 'typ?'
constexpr long kCannotInterruptOthers = 560557684;  // '!int'

template <class E>
void report(E* error, objc::Ref<NSError> value) {
    // A null error pointer means the caller does not want the reason, so nothing is written.
    if (error) *error = std::move(value);
}

}  // namespace

struct AVAudioSessionMethods {
    static AVAudioSession* session(objc::Object* self) { return static_cast<AVAudioSession*>(self); }
    static objc::Ref<> shared(objc::Object*, objc::SEL) {
        return objc::Ref<>(AVAudioSession::sharedInstance());
    }
    static bool setCategory(objc::Object* self, objc::SEL, objc::Object* category, unsigned long options,
                            objc::Ref<NSError>* error) {
        auto name = stringValue(category);
        // Only a missing or empty name is refused. Any other name is stored as given, together
        // with the options.
        if (!name || name->empty()) {
            report(error, NSError::make(kErrorDomain, -50, "The category is not valid."));
            return false;
        }
        session(self)->category_ = *name;
        session(self)->options_ = options;
        return true;
    }
    static bool setActive(objc::Object* self, objc::SEL, bool active, objc::Ref<NSError>* error) {
        // Only activation can be refused; deactivating always succeeds.
        if (active && session(self)->activationRefused_) {
            report(error, NSError::make(kErrorDomain, kCannotInterruptOthers, "Session activation failed."));
            return false;
        }
        session(self)->active_ = active;
        return true;
    }
    static objc::Ref<> category(objc::Object* self, objc::SEL) {
        return NSString::make(session(self)->category_);
    }
    static unsigned long options(objc::Object* self, objc::SEL) { return session(self)->options_; }
    static bool isActive(objc::Object* self, objc::SEL) { return session(self)->active_; }

    static objc::Class define() {
        return objc::ClassBuilder<AVAudioSession>("AVAudioSession", objc::rootClass())
            .classMethod("sharedInstance", shared)
            .method("setCategory:withOptions:error:", setCategory)
            .method("setActive:error:", setActive)
            .method("category", category)
            .method("categoryOptions", options)
            .method("isActive", isActive)
            .get();
    }
};

objc::Class AVAudioSession::staticClass() {
    static const objc::Class cls = AVAudioSessionMethods::define();
    return cls;
}

AVAudioSession* AVAudioSession::sharedInstance() {
    // Built on first use, never deleted, and given its class so that messages sent to it reach
    // these methods.
    static AVAudioSession* const session = [] {
        auto* s = new AVAudioSession;
        s->setIsa(staticClass());
        return s;
    }();
    return session;
}

namespace {

std::mutex playersMutex;
std::vector<AVAudioPlayer*> players;  // every live player, for interruptions
std::vector<std::function<void(const AVAudioPlayer&, bool)>> playbackObservers;

// A Core Audio file begins with the four bytes "caff".
bool isAudioFile(const std::string& path, long* status) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as missing. A file that opens but does not start with the
    // four bytes, including one shorter than four bytes, reads as unsupported.
    if (!file) {
        *status = kFileNotFound;
        return false;
    }
    char magic[4] = {};
    file.read(magic, sizeof magic);
    *status = kUnsupportedFile;
    return file.gcount() == 4 && std::string_view(magic, 4) == "caff";
}

}  // namespace

struct AVAudioPlayerMethods {
    static AVAudioPlayer* player(objc::Object* self) { return static_cast<AVAudioPlayer*>(self); }

    // initWithContentsOfFile:error:: nil, with the reason, for a file that is missing or not audio.
    static objc::Ref<> initWithFile(objc::Object* self, objc::SEL, objc::Object* path,
                                    objc::Ref<NSError>* error) {
        auto file = stringValue(path);
        // Starts as file-not-found, so a path that yields no string reports that status.
        long status = kFileNotFound;
        if (!file || !isAudioFile(*file, &status)) {
            report(error, NSError::make(kErrorDomain, status, "The operation couldn’t be completed."));
            return nullptr;
        }
        player(self)->path_ = *file;
        std::lock_guard lock(playersMutex);
        // Registered only once the file has loaded; the destructor removes it.
        players.push_back(player(self));
        return objc::Ref<>(self);
    }
    static bool play(objc::Object* self, objc::SEL) {
        player(self)->setPlaying(true);
        return true;
    }
    static void stop(objc::Object* self, objc::SEL) { player(self)->setPlaying(false); }
    static bool isPlaying(objc::Object* self, objc::SEL) { return player(self)->playing_; }
    static long loops(objc::Object* self, objc::SEL) { return player(self)->loops_; }
    static void setLoops(objc::Object* self, objc::SEL, long loops) { player(self)->loops_ = loops; }
    static float volume(objc::Object* self, objc::SEL) { return player(self)->volume_; }
    static void setVolume(objc::Object* self, objc::SEL, float v) {
        // Clamped, so 1.5 is kept as 1 and -0.2 as 0.
        player(self)->volume_ = std::clamp(v, 0.0f, 1.0f);
    }

    static objc::Class define() {
        return objc::ClassBuilder<AVAudioPlayer>("AVAudioPlayer", objc::rootClass())
            .method("initWithContentsOfFile:error:", initWithFile)
            .method("play", play)
            .method("stop", stop)
            .method("isPlaying", isPlaying)
            .method("numberOfLoops", loops)
            .method("setNumberOfLoops:", setLoops)
            .method("volume", volume)
            .method("setVolume:", setVolume)
            .get();
    }
};

objc::Class AVAudioPlayer::staticClass() {
    static const objc::Class cls = AVAudioPlayerMethods::define();
    return cls;
}

AVAudioPlayer::~AVAudioPlayer() {
    // Stops first, so observers hear of the end and the hold on the app is released before the
    // player leaves the list.
    setPlaying(false);
    std::lock_guard lock(playersMutex);
    std::erase(players, this);
}

// Only a sound in an active playback session is allowed to go on in the background.
void AVAudioPlayer::setPlaying(bool playing) {
    // Observers run only on a real change. They run after playing_ is set, on a copy taken under
    // the lock and called outside it.
    if (playing_ != playing) {
        std::vector<std::function<void(const AVAudioPlayer&, bool)>> observers;
        {
            std::lock_guard lock(playersMutex);
            observers = playbackObservers;
        }
        playing_ = playing;
        for (const auto& observer : observers) observer(*this, playing);
    }
    // Runs on every call, changed or not, and reads the session as it is now. A player started in
    // an ambient session does not hold the app. Holding twice is harmless because holds form a
    // set.
    if (playing && AVAudioSession::sharedInstance()->playsInBackground())
        device::holdAwake(this);
    else
        device::releaseAwake(this);
}

void AVAudioPlayer::addPlaybackObserver(std::function<void(const AVAudioPlayer&, bool)> observer) {
    std::lock_guard lock(playersMutex);
    playbackObservers.push_back(std::move(observer));
}

void AVAudioPlayer::interruptAll() {
    std::vector<objc::Ref<AVAudioPlayer>> playing;
    {
        std::lock_guard lock(playersMutex);
        // Players are collected under the lock but stopped after it is released, because
        // setPlaying takes playersMutex itself to copy the observers.
        for (AVAudioPlayer* p : players)
            if (p->playing_) playing.emplace_back(p);
    }
    for (const auto& p : playing) p->setPlaying(false);
}

namespace {
// Defines both classes at static initialization, so their selectors exist before any message is
// sent by name.
[[maybe_unused]] const objc::Class registered[] = {AVAudioSession::staticClass(),
                                                   AVAudioPlayer::staticClass()};
}  // namespace
