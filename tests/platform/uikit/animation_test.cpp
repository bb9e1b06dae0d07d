// View animations recorded and completed on the clock, and layer animations that end on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/nsnumber.h"
#include "platform/uikit/layer_animation.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/view_animation.h"

namespace {

using objc::Ref;

class ViewAnimation : public testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        root = UIViewController::make();
        window = uikit::testing::showInWindow(root);
        box = UIView::make({{0, 0}, {10, 10}});
        root->view()->addSubview(box);
    }
    // Completions still pending write into this fixture.
    void TearDown() override { dispatch::advance(5); }
    // Moves the box and fades an off-screen view; records each completion's `finished`.
    Ref<NSBlock> changes() {
        return Block<void()>::make([this] {
            box->setFrame({{40, 40}, {10, 10}});
            box->setAlpha(0.5);
            offscreen->setAlpha(0);
        });
    }
    Ref<NSBlock> completion() {
        return Block<void(bool)>::make([this](bool finished) { completions.push_back(finished); });
    }
    Ref<UIViewController> root;
    Ref<UIWindow> window;
    Ref<UIView> box, offscreen = UIView::make();
    std::vector<bool> completions;
};

TEST_F(ViewAnimation, ValuesAreFinalAtOnceAndOnlyOnScreenChangesAreRecorded) {
    uikit::animate({.duration = 0.3}, changes().get(), completion().get());
    EXPECT_EQ(box->frame(), (CGRect{{40, 40}, {10, 10}}));
    EXPECT_EQ(offscreen->alpha(), 0);
    const auto& recorded = uikit::recordedViewAnimations().back();
    EXPECT_EQ(recorded.timing.duration, 0.3);
    ASSERT_EQ(recorded.changes.size(), 2u);
    EXPECT_EQ(recorded.changes[0].view, box);
    EXPECT_EQ(recorded.changes[0].property, "center");
    EXPECT_EQ(recorded.changes[1].property, "alpha");
}

struct Variant {
    const char* name;
    uikit::ViewAnimationTiming timing;
};

TEST_F(ViewAnimation, EachVariantCompletesFinishedOnceItsDelayAndDurationHavePassed) {
    const Variant variants[] = {
        {"plain", {.duration = 0.25}},
        {"delayed with options",
         {.duration = 0.25, .delay = 0.5, .options = UIViewAnimationOptionCurveEaseOut}},
        {"spring", {0.4, 0.1, 0, uikit::Spring{0.7, 2}}},
    };
    for (const auto& [name, timing] : variants) {
        SCOPED_TRACE(name);
        completions.clear();
        uikit::animate(timing, changes().get(), completion().get());
        const auto& recorded = uikit::recordedViewAnimations().back().timing;
        EXPECT_EQ(recorded.delay, timing.delay);
        EXPECT_EQ(recorded.options, timing.options);
        EXPECT_EQ(recorded.spring.has_value(), timing.spring.has_value());
        dispatch::advance(timing.delay + timing.duration - 0.01);
        EXPECT_TRUE(completions.empty());
        dispatch::advance(0.02);
        EXPECT_THAT(completions, testing::ElementsAre(true));
    }
}

TEST_F(ViewAnimation, TheShortFormRecordsThroughTheRuntime) {
    const std::size_t before = uikit::recordedViewAnimations().size();
    objc::send<void(double, objc::id)>(
        UIView::staticClass(), "animateWithDuration:animations:", 0.2,
        Block<void()>::make([this] { box->setBackgroundColor(UIColor::white(1).get()); }).get());
    ASSERT_EQ(uikit::recordedViewAnimations().size(), before + 1);
    const auto& changed = uikit::recordedViewAnimations().back().changes;
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].property, "backgroundColor");
}

// Notes each end it hears of, as "finished" or "stopped".
class AnimationWatcher : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<AnimationWatcher>("AnimationWatcher", objc::rootClass())
                .method("animationDidStop:finished:",
                        [](objc::Object* self, objc::SEL, objc::Object*, bool finished) {
                            static_cast<AnimationWatcher*>(self)->ends.push_back(finished ? "finished"
                                                                                          : "stopped");
                        })
                .get();
        return cls;
    }
    std::vector<std::string> ends;
};

class LayerAnimation : public testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    Ref<CABasicAnimation> fade(double duration) {
        auto animation = CABasicAnimation::make("opacity");
        animation->setDuration(duration);
        animation->setDelegate(watcher.get());
        return animation;
    }
    Ref<CALayer> layer = CALayer::make();
    Ref<AnimationWatcher> watcher =
        objc::cast<AnimationWatcher>(AnimationWatcher::staticClass()->createInstance());
};

TEST_F(LayerAnimation, StaysForItsDurationThenLeavesAndTellsItsDelegate) {
    auto animation = fade(0.5);
    animation->setToValue(NSNumber::make(0.0).get());
    layer->addAnimation(animation.get(), "fade");
    EXPECT_EQ(animation->keyPath(), "opacity");
    dispatch::advance(0.49);
    EXPECT_EQ(layer->animationForKey("fade"), animation);
    EXPECT_TRUE(watcher->ends.empty());
    dispatch::advance(0.02);
    EXPECT_EQ(layer->animationForKey("fade"), nullptr);
    EXPECT_THAT(watcher->ends, testing::ElementsAre("finished"));
}

TEST_F(LayerAnimation, OneReplacedEarlyIsStoppedAndOneToldToStayStays) {
    auto replaced = fade(0.5), staying = fade(0);  // zero: the default quarter second
    staying->setRemovedOnCompletion(false);
    layer->addAnimation(replaced.get(), "fade");
    layer->addAnimation(staying.get(), "fade");
    dispatch::advance(0.5);
    EXPECT_THAT(watcher->ends, testing::ElementsAre("finished", "stopped"));
    EXPECT_EQ(layer->animationForKey("fade"), staying);
}

}  // namespace
