// Background tasks expiring on the clock, and the app's one window scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/nsset.h"
#include "platform/uikit/application.h"
#include "platform/uikit/background_tasks.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/window_scene.h"

namespace {

using objc::Ref;

class BackgroundTask : public testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    void TearDown() override { app->enterForeground(); }
    // A task whose expiration handler notes its name and ends it, as a well-behaved app does.
    unsigned long begin(std::string name) {
        auto task = std::make_shared<unsigned long>();
        *task = app->beginBackgroundTask(Block<void()>::make([this, name, task] {
                                             expired.push_back(name);
                                             app->endBackgroundTask(*task);
                                         }).get());
        return *task;
    }
    UIApplication* app = UIApplication::sharedApplication();
    std::vector<std::string> expired;
};

TEST_F(BackgroundTask, TasksStillRunningThirtySecondsIntoTheBackgroundExpire) {
    EXPECT_GT(app->backgroundTimeRemaining(), 1e9);
    auto ended = begin("ended");
    begin("running");
    EXPECT_NE(ended, UIBackgroundTaskInvalid);
    app->enterBackground();
    EXPECT_DOUBLE_EQ(app->backgroundTimeRemaining(), 30);
    dispatch::advance(12);
    app->endBackgroundTask(ended);
    EXPECT_DOUBLE_EQ(app->backgroundTimeRemaining(), 18);
    begin("late");
    dispatch::advance(17.9);
    EXPECT_TRUE(expired.empty());
    dispatch::advance(0.2);
    EXPECT_THAT(expired, testing::ElementsAre("running", "late"));
    EXPECT_EQ(app->backgroundTimeRemaining(), 0);
    begin("after the time ran out");
    dispatch::advance(0);
    EXPECT_EQ(expired.back(), "after the time ran out");
}

TEST_F(BackgroundTask, ComingBackInTimeCancelsTheExpiry) {
    begin("saved");
    app->enterBackground();
    dispatch::advance(20);
    app->enterForeground();
    EXPECT_GT(app->backgroundTimeRemaining(), 1e9);
    dispatch::advance(30);
    EXPECT_TRUE(expired.empty());
}

TEST(WindowScene, HoldsTheAppsWindowsAndFollowsItsState) {
    dispatch::useVirtualClock();
    auto window = uikit::testing::showInWindow(UIViewController::make().get());
    auto* app = UIApplication::sharedApplication();
    auto scenes = objc::send<Ref<NSSet>>(app, "connectedScenes");
    ASSERT_EQ(scenes->count(), 1u);
    auto scene = objc::send<Ref<UIWindowScene>>(window.get(), "windowScene");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scenes->containsObject(scene.get()));
    EXPECT_THAT(scene->windows(), testing::Contains(window));
    EXPECT_EQ(scene->keyWindow(), window);
    EXPECT_EQ(scene->activationState(), UISceneActivationState::foregroundActive);
    app->enterBackground();
    EXPECT_EQ(scene->activationState(), UISceneActivationState::background);
    app->enterForeground();
}

}  // namespace
