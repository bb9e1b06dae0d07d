#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/testing.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
using uikit_test::recordingController;

namespace {

class LifeCycle : public testing::Test {
protected:
    void SetUp() override {
        a = recordingController("A");
        nav = UINavigationController::make(a);
        window = uikit::testing::showInWindow(nav);
        journal().clear();
    }
    objc::Ref<UIViewController> a;
    objc::Ref<UINavigationController> nav;
    objc::Ref<UIWindow> window;
};

TEST(LifeCycleStart, ShowingTheRootLoadsThenAppears) {
    journal().clear();
    auto root = recordingController("R");
    EXPECT_FALSE(root->isViewLoaded());
    uikit::testing::showInWindow(UINavigationController::make(root));
    EXPECT_THAT(journal(), ElementsAre("R viewDidLoad", "R viewWillAppear:", "R viewDidAppear:"));
    EXPECT_TRUE(root->isVisible());
}

TEST_F(LifeCycle, PushAndPopSwapTheTwoTopControllers) {
    auto b = recordingController("B");
    nav->push(b);
    EXPECT_THAT(journal(), ElementsAre("B viewDidLoad", "A viewWillDisappear:", "B viewWillAppear:",
                                       "A viewDidDisappear:", "B viewDidAppear:"));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_TRUE(b->view()->isDescendantOfView(window));
    EXPECT_FALSE(a->view()->window());

    journal().clear();
    EXPECT_EQ(nav->pop(), b);
    EXPECT_THAT(journal(), ElementsAre("B viewWillDisappear:", "A viewWillAppear:", "B viewDidDisappear:",
                                       "A viewDidAppear:"));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_FALSE(b->parentViewController());
    EXPECT_FALSE(nav->pop()) << "the root stays";
}

TEST_F(LifeCycle, PopToRootSkipsTheControllersInBetween) {
    auto b = recordingController("B"), c = recordingController("C");
    nav->push(b);
    nav->push(c);
    journal().clear();
    nav->popToRoot();
    EXPECT_THAT(journal(), ElementsAre("C viewWillDisappear:", "A viewWillAppear:", "C viewDidDisappear:",
                                       "A viewDidAppear:"));
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(LifeCycle, PushingAControllerTwiceRaises) {
    EXPECT_THROW(nav->push(a), objc::Exception);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(LifeCycle, FullScreenPresentationHidesThePresenterAndDismissalRevealsIt) {
    auto modal = recordingController("M");
    modal->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    bool presented = false, dismissed = false;
    nav->present(modal, true, Block<void()>::make([&] { presented = true; }));
    EXPECT_THAT(journal(), ElementsAre("M viewDidLoad", "A viewWillDisappear:", "M viewWillAppear:",
                                       "A viewDidDisappear:", "M viewDidAppear:"));
    EXPECT_TRUE(presented);
    EXPECT_EQ(nav->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), nav);
    EXPECT_EQ(nav->visibleViewController(), modal);

    journal().clear();
    modal->dismiss(true, Block<void()>::make([&] { dismissed = true; }));
    EXPECT_THAT(journal(), ElementsAre("M viewWillDisappear:", "A viewWillAppear:", "M viewDidDisappear:",
                                       "A viewDidAppear:"));
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_FALSE(modal->view()->window());
}

TEST_F(LifeCycle, ASheetLeavesThePresenterOnScreen) {
    auto sheet = recordingController("S");
    nav->present(sheet);
    EXPECT_THAT(journal(), ElementsAre("S viewDidLoad", "S viewWillAppear:", "S viewDidAppear:"));
    journal().clear();
    nav->dismiss();
    EXPECT_THAT(journal(), ElementsAre("S viewWillDisappear:", "S viewDidDisappear:"));
}

TEST_F(LifeCycle, OnlyOnePresentationAtATime) {
    auto first = recordingController("F"), second = recordingController("G");
    nav->present(first);
    nav->present(second);
    EXPECT_EQ(nav->presentedViewController(), first);
    EXPECT_FALSE(second->presentingViewController());
}

// A controller hears of its view's layout pass on both sides of the view's own layoutSubviews.
TEST(LifeCycleLayout, AControllersViewLaysOutBetweenItsWillAndDidLayoutSubviews) {
    auto noteLayout = [](objc::Object*, objc::SEL cmd) { journal().emplace_back(objc::selName(cmd)); };
    objc::Class controllerClass = objc::ClassBuilder<UIViewController>("LayoutNotingController",
                                                                       UIViewController::staticClass())
                                      .method("viewWillLayoutSubviews", +noteLayout)
                                      .method("viewDidLayoutSubviews", +noteLayout)
                                      .get();
    objc::Class viewClass = objc::ClassBuilder<UIView>("LayoutNotingView", UIView::staticClass())
                                .method("layoutSubviews", +noteLayout)
                                .get();
    auto controller = UIViewController::make(controllerClass);
    auto view = objc::cast<UIView>(viewClass->createInstance());
    objc::send<objc::Ref<>(CGRect)>(view.get(), "initWithFrame:", CGRect{{0, 0}, {100, 100}});
    controller->setView(view);
    auto loose = objc::cast<UIView>(viewClass->createInstance());
    objc::send<objc::Ref<>(CGRect)>(loose.get(), "initWithFrame:", CGRect{{0, 0}, {100, 100}});
    journal().clear();
    view->setNeedsLayout();
    view->layoutIfNeeded();
    loose->setNeedsLayout();
    loose->layoutIfNeeded();
    EXPECT_THAT(journal(), ElementsAre("viewWillLayoutSubviews", "layoutSubviews", "viewDidLayoutSubviews",
                                       "layoutSubviews"))
        << "a view no controller owns lays out alone";
}

// A hook on the base class is seen by a subclass that overrides and calls super, and by one that does not.
objc::Slot<void(bool)> previousDidAppear;
std::vector<std::string> hooked;
void didAppear(objc::Object* self, objc::SEL cmd, bool animated) {
    hooked.push_back(std::string(objc::className(self)));
    previousDidAppear(self, cmd, animated);
}

TEST(LifeCycleHook, AHookOnViewDidAppearSeesEverySubclass) {
    ASSERT_TRUE(objc::hookMessage("UIViewController", "viewDidAppear:", didAppear, previousDidAppear));
    objc::Class plain = objc::defineClass("PlainController", UIViewController::staticClass());
    auto root = recordingController("R");
    auto nav = UINavigationController::make(root);
    uikit::testing::showInWindow(nav);
    nav->push(UIViewController::make(plain));
    EXPECT_THAT(hooked, ElementsAre("UINavigationController", "RecordingController", "PlainController"));
    EXPECT_THAT(journal(), testing::Contains("R viewDidAppear:")) << "the previous implementation still runs";
}

}  // namespace
