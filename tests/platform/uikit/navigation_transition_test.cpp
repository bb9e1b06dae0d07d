// The interactive back transition: the edge swipe, or any pan aimed at its target, takes the top screen
// away with the finger, and the two screens involved go through their life cycle whether it completes or not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/foundation.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/testing.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
using uikit_test::recordingController;
namespace drive = uikit::testing;

namespace {

class BackSwipe : public testing::Test {
protected:
    void SetUp() override {
        root = recordingController("A");
        nav = UINavigationController::make(root);
        window = drive::showInWindow(nav);
        top = recordingController("B");
        nav->push(top, false);
        journal().clear();
    }
    objc::Ref<UIViewController> root, top;
    objc::Ref<UINavigationController> nav;
    objc::Ref<UIWindow> window;
};

TEST_F(BackSwipe, AnEdgeSwipeCarriesTheTopScreenAwayWithTheFinger) {
    auto finger = drive::Finger::down(window, {1, 400});
    finger.moveTo({120, 400}, 0.2);
    EXPECT_TRUE(nav->isPoppingInteractively());
    EXPECT_GT(top->view()->frame().origin.x, 0) << "the leaving screen follows the finger";
    EXPECT_TRUE(root->view()->isDescendantOfView(nav->view())) << "the screen below shows under it";
    finger.moveTo({300, 400}, 0.2);
    finger.lift();

    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_FALSE(top->parentViewController());
    EXPECT_THAT(
        journal(),
        ElementsAre("B viewWillDisappear:", "A viewWillAppear:", "B viewDidDisappear:", "A viewDidAppear:"));
}

TEST_F(BackSwipe, ASlowShortSwipeIsCalledOffAndBothScreensTurnBack) {
    auto finger = drive::Finger::down(window, {1, 400});
    finger.moveTo({40, 400}, 0.5);
    finger.moveTo({60, 400}, 0.5);
    finger.lift();

    EXPECT_EQ(nav->topViewController(), top);
    EXPECT_EQ(top->view()->frame(), nav->view()->bounds());
    EXPECT_FALSE(root->view()->superview());
    EXPECT_THAT(journal(), ElementsAre("B viewWillDisappear:", "A viewWillAppear:", "B viewWillAppear:",
                                       "A viewWillDisappear:", "B viewDidAppear:", "A viewDidDisappear:"));
    EXPECT_TRUE(top->isVisible());
}

TEST_F(BackSwipe, AtTheRootTheEdgeSwipeDoesNotBegin) {
    nav->pop(false);
    journal().clear();
    drive::edgePan(window, UIRectEdgeLeft, 300);
    EXPECT_EQ(nav->interactivePopGestureRecognizer()->state(), UIGestureRecognizerState::possible);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(journal().empty());
}

TEST_F(BackSwipe, APanAimedAtTheEdgeSwipesTargetGoesBackFromAnywhere) {
    objc::Ref<> targets = valueForKey(nav->interactivePopGestureRecognizer(), "_targets");
    ASSERT_TRUE(objc::cast<NSArray>(targets));
    objc::Ref<> target = valueForKey(objc::cast<NSArray>(targets)->firstObject(), "target");
    ASSERT_TRUE(target);
    nav->view()->addGestureRecognizer(
        UIPanGestureRecognizer::make(target, objc::sel("handleNavigationTransition:")));

    drive::drag(nav->view(), {100, 0}, {50, 0});  // slow and short: stays
    EXPECT_EQ(nav->topViewController(), top);
    drive::drag(nav->view(), {100, 0}, {800, 0});  // a flick: goes back
    EXPECT_EQ(nav->topViewController(), root);
}

}  // namespace
