// The app in the background: suspended after a short grace unless a task or a playing sound keeps it running;
// its timers stop while it is suspended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/app_suspension.h"
#include "platform/device/audio.h"
#include "platform/device/repeating_timer.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/application.h"
#include "platform/uikit/background_tasks.h"

namespace {

namespace fs = std::filesystem;

// Fixture for the background tests: it switches to the virtual clock, records every suspension
// change with its virtual time in changes, and writes into a per-process folder one file the
// player accepts and one it refuses.
class Background : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        device::addSuspensionObserver([this](bool s) { changes.push_back({dispatch::now(), s}); });
        fs::create_directories(folder);
        // blank.caf is the file the playback tests play; notes.caf holds plain text and serves as
        // the non-audio file.
        std::ofstream(folder / "blank.caf", std::ios::binary)
            << "caff\x00\x01\x00\x00" << std::string(64, '\0');
        std::ofstream(folder / "notes.caf") << "not a sound";
    }
    void TearDown() override {
        // The application object is shared across tests, so each test ends back in the foreground
        // whatever it did.
        app->enterForeground();
        fs::remove_all(folder);
    }

    // Allocates a player and sends it the init selector by name; a missing or non-audio file
    // yields null and fills error when one is given.
    objc::Ref<AVAudioPlayer> player(const std::string& name, objc::Ref<NSError>* error = nullptr) {
        auto made = AVAudioPlayer::staticClass()->createInstance();
        return objc::cast<AVAudioPlayer>(objc::send<objc::Ref<>(objc::id, objc::Ref<NSError>*)>(
            made.get(), "initWithContentsOfFile:error:", NSString::make((folder / name).string()).get(),
            error));
    }
    // Puts the shared audio session into the playback category, mixing with others, then activates
    // or deactivates it.
    void playbackSession(bool active) {
        auto* session = AVAudioSession::sharedInstance();
        ASSERT_TRUE(objc::send<bool(objc::id, unsigned long, objc::Ref<NSError>*)>(
            session, "setCategory:withOptions:error:", NSString::make(AVAudioSessionCategoryPlayback).get(),
            AVAudioSessionCategoryOptionMixWithOthers, nullptr));
        ASSERT_TRUE(
            objc::send<bool(bool, objc::Ref<NSError>*)>(session, "setActive:error:", active, nullptr));
    }

    UIApplication* app = UIApplication::sharedApplication();
    fs::path folder = fs::temp_directory_path() / ("zn-audio-" + std::to_string(::getpid()));
    std::vector<std::pair<double, bool>> changes;
};

TEST_F(Background, NothingHoldingTheAppSuspendsItAfterTheGraceAndStopsItsTimers) {
    int ticks = 0;
    auto timer = device::RepeatingTimer::start(1, 1, 0, [&] { ++ticks; });
    app->enterBackground();
    dispatch::advance(10);
    EXPECT_TRUE(device::isSuspended());
    EXPECT_THAT(changes, ::testing::ElementsAre(std::pair(device::kSuspensionGrace, true)));
    // The timer fires each second from 1; with the app suspended at the grace's end, only four
    // ticks land in the ten seconds advanced.
    EXPECT_EQ(ticks, 4) << "fires up to the grace's end only";
    app->enterForeground();
    EXPECT_FALSE(device::isSuspended());
    // Back in the foreground the timer resumes, adding two ticks in two seconds.
    dispatch::advance(2);
    EXPECT_EQ(ticks, 6);
    timer->cancel();
}

TEST_F(Background, ABackgroundTaskKeepsTheAppRunningUntilItEnds) {
    const unsigned long task = app->beginBackgroundTask(nullptr);
    app->enterBackground();
    dispatch::advance(20);
    EXPECT_FALSE(device::isSuspended());
    app->endBackgroundTask(task);
    EXPECT_FALSE(device::isSuspended()) << "not while the work in hand goes on";
    // Suspension follows on the next turn of the run loop, still at virtual time 20, not a further
    // grace later.
    dispatch::advance(0);
    EXPECT_TRUE(device::isSuspended());
    EXPECT_EQ(changes.back().first, 20);
}

TEST_F(Background, ASoundPlayingInAnActivePlaybackSessionKeepsTheAppRunning) {
    playbackSession(true);
    auto sound = player("blank.caf");
    ASSERT_TRUE(sound);
    objc::send<bool>(sound.get(), "play");
    app->enterBackground();
    dispatch::advance(120);
    EXPECT_FALSE(device::isSuspended());
    // Interrupting every player ends the one thing keeping the app running; suspension again waits
    // for the run loop to turn.
    AVAudioPlayer::interruptAll();
    EXPECT_FALSE(sound->isPlaying());
    dispatch::advance(0);
    EXPECT_TRUE(device::isSuspended()) << "an interrupted sound keeps nothing running";
}

TEST_F(Background, ASoundOutsideAPlaybackSessionDoesNotKeepTheAppRunning) {
    // The sound plays, but with the session inactive it does not count, so the usual grace
    // applies.
    playbackSession(false);
    auto sound = player("blank.caf");
    objc::send<bool>(sound.get(), "play");
    app->enterBackground();
    dispatch::advance(10);
    EXPECT_TRUE(device::isSuspended());
}

TEST_F(Background, PlayersRefuseMissingAndNonAudioFiles) {
    for (const char* name : {"absent.caf", "notes.caf"}) {
        objc::Ref<NSError> error;
        EXPECT_FALSE(player(name, &error)) << name;
        ASSERT_TRUE(error) << name;
    }
}

TEST_F(Background, AnActivationRefusedLeavesTheSessionInactive) {
    auto* session = AVAudioSession::sharedInstance();
    // The session is a shared instance, so the refusal is switched off again at the end to spare
    // later tests.
    session->setActivationRefused(true);
    objc::Ref<NSError> error;
    EXPECT_FALSE(objc::send<bool(bool, objc::Ref<NSError>*)>(session, "setActive:error:", true, &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(session->isActive());
    session->setActivationRefused(false);
}

}  // namespace
