#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/dispatch/run_loop.h"
#include "platform/uikit/application.h"
#include "platform/uikit/button.h"
#include "platform/uikit/long_press_gesture_recognizer.h"
#include "platform/uikit/page_control.h"
#include "platform/uikit/segmented_control.h"
#include "platform/uikit/slider.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/testing.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::ActionTarget;
using uikit_test::GestureGate;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// A screen with one 200×200 pad in the middle; recognisers go on the pad.
class Gestures : public testing::Test {
protected:
    void SetUp() override {
        auto root = UIViewController::make();
        window = drive::showInWindow(root);
        pad = UIView::make({{95, 300}, {200, 200}});
        root->view()->addSubview(pad);
        journal().clear();
    }

    template <class R>
    objc::Ref<R> recognizer(const std::string& name, UIView* on = nullptr) {
        targets.push_back(ActionTarget::make(name));
        auto r = objc::cast<R>(UIGestureRecognizer::make(R::staticClass(), targets.back(), ActionTarget::action()));
        (on ? on : pad.get())->addGestureRecognizer(r);
        return r;
    }

    objc::Ref<UIWindow> window;
    objc::Ref<UIView> pad;
    std::vector<objc::Ref<ActionTarget>> targets;
};

TEST_F(Gestures, ATapFiresOnEveryTapAlongsideATripleTap) {
    auto single = recognizer<UITapGestureRecognizer>("single");
    auto triple = recognizer<UITapGestureRecognizer>("triple");
    triple->setNumberOfTapsRequired(3);
    auto gate = GestureGate::make();
    gate->allowsSimultaneous = true;
    single->setDelegate(gate);
    drive::tap(pad, 3);
    EXPECT_THAT(journal(), ElementsAre("single ended", "single ended", "single ended", "triple ended"));
    EXPECT_EQ(single->state(), UIGestureRecognizerState::possible) << "reset once the fingers are up";
}

TEST_F(Gestures, WithoutLeaveToRecogniseTogetherTheFirstTapShutsOutTheTripleTap) {
    recognizer<UITapGestureRecognizer>("single");
    recognizer<UITapGestureRecognizer>("triple")->setNumberOfTapsRequired(3);
    drive::tap(pad, 3);
    EXPECT_THAT(journal(), ElementsAre("single ended", "single ended", "single ended"));
}

TEST_F(Gestures, ATapNeedsItsNumberOfFingers) {
    auto twoFingers = recognizer<UITapGestureRecognizer>("two");
    twoFingers->setNumberOfTouchesRequired(2);
    drive::tap(pad);
    CGPoint at = drive::centerInWindow(pad);
    auto first = drive::Finger::down(window, at), second = drive::Finger::down(window, {at.x + 20, at.y});
    first.lift();
    second.lift();
    EXPECT_THAT(journal(), ElementsAre("two ended"));
}

TEST_F(Gestures, ATapWaitingForAMultiTapFiresOnlyOnceTheMultiTapFails) {
    auto single = recognizer<UITapGestureRecognizer>("single");
    auto twice = recognizer<UITapGestureRecognizer>("double");
    twice->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(twice);

    drive::tap(pad, 1);
    EXPECT_THAT(journal(), ElementsAre());
    dispatch::advance(UITapGestureRecognizer::kTapInterval + 0.01);
    EXPECT_THAT(journal(), ElementsAre("single ended"));

    journal().clear();
    drive::tap(pad, 2);
    dispatch::advance(1);
    EXPECT_THAT(journal(), ElementsAre("double ended"));
}

TEST_F(Gestures, AControlWhoseActionIsATapKeepsItFromAnAncestorsSingleTap) {
    recognizer<UITapGestureRecognizer>("pad");
    struct Case {
        const char* name;
        objc::Ref<UIControl> control;
        bool padHearsTheTap;
    };
    auto disabledButton = UIButton::make();
    disabledButton->setEnabled(false);
    const Case cases[] = {
        {"button", UIButton::make(), false},
        {"switch", UISwitch::make(), false},
        {"segments", UISegmentedControl::make({"a", "b"}), false},
        {"page dots", UIPageControl::make(3), false},
        {"disabled button", disabledButton, true},
        {"slider, whose action is a drag", UISlider::make(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.control->setFrame({{10, 10}, {120, 40}});
        pad->addSubview(c.control);
        journal().clear();
        drive::tap(c.control);
        EXPECT_EQ(journal() == std::vector<std::string>{"pad ended"}, c.padHearsTheTap);
        c.control->removeFromSuperview();
    }
}

TEST_F(Gestures, TheDelegateCanStopARecogniserBeginning) {
    auto pan = recognizer<UIPanGestureRecognizer>("pan");
    auto gate = GestureGate::make();
    pan->setDelegate(gate);
    gate->allowsBegin = false;
    drive::drag(pad, {60, 0});
    EXPECT_THAT(journal(), ElementsAre());
    gate->allowsBegin = true;
    drive::drag(pad, {60, 0});
    EXPECT_THAT(journal(), ElementsAre("pan began", "pan changed", "pan changed", "pan ended"));
}

TEST_F(Gestures, TheDelegateCanKeepTouchesFromARecogniser) {
    auto tap = recognizer<UITapGestureRecognizer>("tap");
    auto gate = GestureGate::make();
    gate->receivesTouches = false;
    tap->setDelegate(gate);
    drive::tap(pad);
    EXPECT_THAT(journal(), ElementsAre());
}

TEST_F(Gestures, ARecogniserShutsOutRivalsUnlessTheyMayRecogniseTogether) {
    auto inner = recognizer<UIPanGestureRecognizer>("inner");
    auto outer = recognizer<UIPanGestureRecognizer>("outer", window);
    drive::drag(pad, {0, 80});
    EXPECT_THAT(journal(), ElementsAre("inner began", "inner changed", "inner changed", "inner ended"));

    journal().clear();
    auto gate = GestureGate::make();
    gate->allowsSimultaneous = true;
    outer->setDelegate(gate);
    drive::drag(pad, {0, 80});
    EXPECT_THAT(journal(), testing::IsSupersetOf({"inner began", "outer began", "inner ended", "outer ended"}));
}

TEST_F(Gestures, APanReportsTranslationAndVelocity) {
    auto pan = recognizer<UIPanGestureRecognizer>("pan");
    CGPoint start = drive::centerInWindow(pad);
    auto finger = drive::Finger::down(window, start);
    finger.moveTo({start.x + 30, start.y + 40}, 0.1);
    EXPECT_EQ(pan->state(), UIGestureRecognizerState::began);
    EXPECT_EQ(pan->translationInView(pad), (CGPoint{30, 40}));
    EXPECT_NEAR(pan->velocityInView(nullptr).x, 300, 1e-6);
    EXPECT_NEAR(pan->velocityInView(nullptr).y, 400, 1e-6);
    pan->setTranslation({}, pad);
    finger.moveTo({start.x + 40, start.y + 40}, 0.1);
    EXPECT_EQ(pan->translationInView(pad), (CGPoint{10, 0}));
    finger.lift();

    drive::drag(pad, {-100, 0}, {-900, 0});
    EXPECT_NEAR(pan->velocityInView(nullptr).x, -900, 1e-6) << "the last velocity stays readable after the end";
}

TEST_F(Gestures, ALongPressBeginsAfterItsDurationOnTheClock) {
    auto press = recognizer<UILongPressGestureRecognizer>("press");
    auto finger = drive::Finger::down(window, drive::centerInWindow(pad));
    dispatch::advance(press->minimumPressDuration() - 0.01);
    EXPECT_THAT(journal(), ElementsAre());
    dispatch::advance(0.02);
    EXPECT_THAT(journal(), ElementsAre("press began"));
    finger.lift();
    EXPECT_THAT(journal(), ElementsAre("press began", "press ended"));

    journal().clear();
    drive::longPress(pad, press->minimumPressDuration() / 2);
    dispatch::advance(1);
    EXPECT_THAT(journal(), ElementsAre()) << "lifted too soon";
}

TEST_F(Gestures, SwipesRecogniseOnlyTheirDirections) {
    auto swipe = recognizer<UISwipeGestureRecognizer>("swipe");
    swipe->setDirection(UISwipeGestureRecognizerDirectionLeft | UISwipeGestureRecognizerDirectionUp);
    for (auto direction : {UISwipeGestureRecognizerDirectionRight, UISwipeGestureRecognizerDirectionLeft,
                           UISwipeGestureRecognizerDirectionDown, UISwipeGestureRecognizerDirectionUp})
        drive::swipe(pad, direction);
    EXPECT_THAT(journal(), ElementsAre("swipe ended", "swipe ended"));
}

TEST_F(Gestures, AnEdgePanBeginsOnlyAtItsEdge) {
    auto edge = recognizer<UIScreenEdgePanGestureRecognizer>("edge", window);
    edge->setEdges(UIRectEdgeLeft);
    drive::edgePan(window, UIRectEdgeRight, 100);
    drive::drag(pad, {100, 0});
    EXPECT_THAT(journal(), ElementsAre());
    drive::edgePan(window, UIRectEdgeLeft, 100);
    EXPECT_THAT(journal(), ElementsAre("edge began", "edge changed", "edge ended"));
}

TEST_F(Gestures, HiddenAndDisabledViewsLetTouchesThrough) {
    auto tap = recognizer<UITapGestureRecognizer>("tap");
    pad->setHidden(true);
    drive::Finger::down(window, drive::centerInWindow(pad)).lift();
    pad->setHidden(false);
    pad->setUserInteractionEnabled(false);
    drive::Finger::down(window, drive::centerInWindow(pad)).lift();
    EXPECT_THAT(journal(), ElementsAre());
}

// Every event enters through UIApplication sendEvent:, where a hook sees it.
objc::Slot<void(objc::id)> previousSendEvent;
int eventsSeen = 0;
void countEvent(objc::Object* self, objc::SEL cmd, objc::Object* event) {
    ++eventsSeen;
    previousSendEvent(self, cmd, event);
}

class TouchLog : public UIView {
public:
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<TouchLog>("TouchLog", UIView::staticClass())
                                           .method("touchesBegan:withEvent:", log)
                                           .method("touchesEnded:withEvent:", log)
                                           .method("touchesCancelled:withEvent:", log)
                                           .get();
        return cls;
    }
    static void log(objc::Object*, objc::SEL cmd, objc::Object*, objc::Object*) {
        journal().emplace_back(objc::selName(cmd));
    }
};

TEST_F(Gestures, EventsReachSendEventThenRecognisersThenTheView) {
    ASSERT_TRUE(objc::hookMessage("UIApplication", "sendEvent:", countEvent, previousSendEvent));
    auto logView = UIView::make({{0, 0}, {200, 200}}, TouchLog::staticClass());
    pad->addSubview(logView);
    drive::tap(logView);
    EXPECT_EQ(eventsSeen, 2);
    EXPECT_THAT(journal(), ElementsAre("touchesBegan:withEvent:", "touchesEnded:withEvent:"));

    journal().clear();
    recognizer<UITapGestureRecognizer>("tap", logView);
    drive::tap(logView);
    EXPECT_THAT(journal(), ElementsAre("touchesBegan:withEvent:", "tap ended", "touchesCancelled:withEvent:"))
        << "a recogniser that takes the gesture cancels the view's touches";
}

}  // namespace
