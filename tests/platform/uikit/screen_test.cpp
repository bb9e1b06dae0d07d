// Acting on the screen by what it shows (testing_screen.h), and alerts as a person sees them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/button.h"
#include "platform/uikit/label.h"
#include "platform/uikit/long_press_gesture_recognizer.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/presentation_observer.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"
#include "platform/uikit/testing_screen.h"
#include "platform/uikit/view_tree.h"
#include "recorders.h"

using testing::ElementsAre;
using testing::HasSubstr;
using uikit_test::ActionTarget;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Notes its name for each control action it receives.
class ControlNotes : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<ControlNotes>("ScreenControlNotes", objc::rootClass())
                .method("acted:",
                        [](objc::Object* self, objc::SEL, objc::Object*) {
                            journal().push_back(static_cast<ControlNotes*>(self)->name);
                        })
                .get();
        return cls;
    }
    static objc::Ref<ControlNotes> make(std::string name) {
        auto made = objc::cast<ControlNotes>(staticClass()->createInstance());
        made->name = std::move(name);
        return made;
    }
    std::string name;
};

// A screen of two rows, each a title label beside a switch, and a button under them.
class Screen : public testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        root = UIViewController::make();
        root->setTitle("Settings");
        navigation = UINavigationController::make(root);
        window = drive::showInWindow(navigation);
        for (double y : {200.0, 260.0}) {
            auto row = UIView::make({{0, y}, {390, 50}});
            row->addSubview(UILabel::make(y == 200 ? "Sound" : "Vibrate", {{16, 15}, {200, 20}}));
            auto toggle = UISwitch::make();
            toggle->setFrame({{320, 10}, {51, 31}});
            toggle->addTarget(control(y == 200 ? "sound" : "vibrate"), objc::sel("acted:"),
                              UIControlEventValueChanged);
            row->addSubview(toggle);
            root->view()->addSubview(row);
        }
        button = UIButton::make();
        button->setTitle("Save");
        button->setFrame({{16, 400}, {100, 44}});
        button->addTarget(control("save"), objc::sel("acted:"), UIControlEventTouchUpInside);
        root->view()->addSubview(button);
        journal().clear();
    }
    void TearDown() override { uikit::setPresentationObserver(nullptr); }

    ControlNotes* control(std::string name) {
        return controls.emplace_back(ControlNotes::make(std::move(name))).get();
    }
    ActionTarget* target(std::string name) {
        return targets.emplace_back(ActionTarget::make(std::move(name))).get();
    }
    objc::Ref<UIAlertController> alertWith(std::vector<std::string> titles) {
        auto alert = UIAlertController::make("Discard changes?", "They are not saved");
        for (const auto& title : titles)
            alert->addAction(UIAlertAction::make(
                title, UIAlertActionStyle::normal, Block<void(objc::Object*)>::make([](objc::Object* action) {
                    journal().push_back(objc::cast<UIAlertAction>(action)->title());
                })));
        return alert;
    }

    objc::Ref<UIViewController> root;
    objc::Ref<UINavigationController> navigation;
    objc::Ref<UIWindow> window;
    objc::Ref<UIButton> button;
    std::vector<objc::Ref<ControlNotes>> controls;
    std::vector<objc::Ref<ActionTarget>> targets;
};

TEST_F(Screen, TapsWhatAPersonReadsThroughTheScreen) {
    drive::tapText("Save");
    EXPECT_THAT(journal(), ElementsAre("save"));
}

TEST_F(Screen, FindsOnlyTextAFingerCanReach) {
    EXPECT_TRUE(drive::viewShowing("Sound"));
    EXPECT_FALSE(drive::viewShowing("Soun"));
    button->setHidden(true);
    EXPECT_FALSE(drive::viewShowing("Save"));
    button->setHidden(false);
    auto cover = UIView::make({{0, 390}, {390, 100}});
    root->view()->addSubview(cover);
    EXPECT_FALSE(drive::viewShowing("Save")) << "covered at its centre";
    try {
        drive::tapText("Save");
        FAIL() << "tapped a covered button";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"Save\""));
    }
    cover->setUserInteractionEnabled(false);
    EXPECT_TRUE(drive::viewShowing("Save")) << "a view that takes no touches lets them through";
    EXPECT_THAT(journal(), ElementsAre());
}

TEST_F(Screen, FlipsTheSwitchOfTheRowTitled) {
    drive::tap(drive::switchOfRow("Vibrate"));
    EXPECT_THAT(journal(), ElementsAre("vibrate"));
    EXPECT_TRUE(drive::switchOfRow("Vibrate")->isOn());
    EXPECT_FALSE(drive::switchOfRow("Sound")->isOn());
    EXPECT_THROW(drive::switchOfRow("Save"), std::logic_error) << "the screen's two switches belong to rows";
}

TEST_F(Screen, AnAlertShowsItsTextsAndButtonsAndCoversTheScreen) {
    std::vector<std::string> heard;
    uikit::setPresentationObserver([&](UIViewController* presented) { heard.push_back(presented->title()); });
    auto alert = alertWith({"Cancel", "Discard"});
    alert->addTextField();
    navigation->present(alert);
    EXPECT_THAT(heard, ElementsAre("Discard changes?")) << "heard once, as it appeared";

    const std::string tree = uikit::describeViewTree(window);
    for (const char* shown :
         {"\"Discard changes?\"", "\"They are not saved\"", "UITextField", "\"Cancel\"", "\"Discard\""})
        EXPECT_THAT(tree, HasSubstr(shown));
    EXPECT_FALSE(drive::viewShowing("Save")) << "the alert covers the screen under it";
    EXPECT_TRUE(drive::viewShowing("Discard"));

    drive::chooseInAlert("Discard");
    EXPECT_THAT(journal(), ElementsAre("Discard"));
    EXPECT_FALSE(drive::topAlert());
    EXPECT_TRUE(drive::viewShowing("Save"));
}

TEST_F(Screen, ChoosingAnActionThatIsNotThereOrDisabledTouchesNothing) {
    EXPECT_THROW(drive::chooseInAlert("Discard"), std::logic_error) << "no alert shows";
    auto alert = alertWith({"Keep", "Discard", "Later"});
    alert->actions()[1]->setEnabled(false);
    navigation->present(alert);
    EXPECT_THROW(drive::chooseInAlert("Discard"), std::logic_error);
    EXPECT_THROW(drive::chooseInAlert("Delete"), std::logic_error);
    EXPECT_EQ(drive::topAlert(), alert);
    drive::tapText("Discard");
    EXPECT_EQ(drive::topAlert(), alert) << "a disabled action's button does nothing";
    drive::chooseInAlert("Later");
    EXPECT_THAT(journal(), ElementsAre("Later"));
}

TEST_F(Screen, BackTapsTheBackButton) {
    EXPECT_THROW(drive::tapBackButton(), std::logic_error) << "the first screen has nowhere to go back to";
    auto next = UIViewController::make();
    next->setTitle("Sound");
    navigation->push(next, false);
    drive::tapBackButton();
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(Screen, FingersPressAndDragOnTheClock) {
    auto press = objc::cast<UILongPressGestureRecognizer>(UIGestureRecognizer::make(
        UILongPressGestureRecognizer::staticClass(), target("press"), ActionTarget::action()));
    button->addGestureRecognizer(press);
    const double start = dispatch::now();
    drive::pressAt(drive::centerInWindow(button), 0.6);
    EXPECT_NEAR(dispatch::now() - start, 0.6, 1e-6);
    EXPECT_THAT(journal(), ElementsAre("press began", "press ended"))
        << "the press took the touch, so the button's tap was cancelled";

    journal().clear();
    auto pan = objc::cast<UIPanGestureRecognizer>(UIGestureRecognizer::make(
        UIPanGestureRecognizer::staticClass(), target("pan"), ActionTarget::action()));
    root->view()->addGestureRecognizer(pan);
    drive::dragAlong({100, 600}, {300, 650}, 0.5);
    EXPECT_NEAR(dispatch::now() - start, 1.1, 1e-6) << "the clock counts whole ticks";
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().front(), "pan began");
    EXPECT_EQ(journal().back(), "pan ended");
    EXPECT_EQ(pan->translationInView(root->view()).x, 200);
    EXPECT_EQ(pan->translationInView(root->view()).y, 50);
}

TEST_F(Screen, ScrolledContentStartsBelowTheBarsUnlessToldNever) {
    auto scrollView = [&](UIScrollViewContentInsetAdjustmentBehavior behavior, double offset) {
        auto made = UIScrollView::make(window->bounds());
        made->setContentSize({390, 2000});
        made->setContentInsetAdjustmentBehavior(behavior);
        made->setContentOffset({0, offset});
        root->view()->insertSubview(made, 0);
        return made;
    };
    auto pinned = scrollView(UIScrollViewContentInsetAdjustmentBehavior::automatic, 0);
    auto unadjusted = scrollView(UIScrollViewContentInsetAdjustmentBehavior::never, 0);
    auto scrolled = scrollView(UIScrollViewContentInsetAdjustmentBehavior::automatic, 300);
    window->layoutIfNeeded();
    const double barsBottom = CGRectGetMaxY(navigation->navigationBar()->frame());
    EXPECT_EQ(pinned->adjustedContentInset().top, barsBottom) << "the status bar and the navigation bar";
    EXPECT_EQ(pinned->contentOffset().y, -barsBottom);
    EXPECT_EQ(pinned->minimumContentOffset().y, -barsBottom);
    EXPECT_EQ(unadjusted->adjustedContentInset().top, 0);
    EXPECT_EQ(unadjusted->contentOffset().y, 0);
    EXPECT_EQ(scrolled->contentOffset().y, 300) << "content scrolled away from its top stays where it is";
}

}  // namespace
