#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/page_control.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_controls.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Notes the value a control holds each time it sends value-changed.
class ValueTarget : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<ValueTarget>("ValueTarget", objc::rootClass())
                                           .method("sliderChanged:", sliderChanged)
                                           .method("segmentChanged:", segmentChanged)
                                           .method("pageChanged:", pageChanged)
                                           .get();
        return cls;
    }
    static objc::Ref<ValueTarget> make() { return objc::cast<ValueTarget>(staticClass()->createInstance()); }

private:
    static void sliderChanged(objc::Object*, objc::SEL, objc::Object* sender) {
        journal().push_back("slider " +
                            std::to_string(static_cast<int>(objc::cast<UISlider>(sender)->value())));
    }
    static void segmentChanged(objc::Object*, objc::SEL, objc::Object* sender) {
        journal().push_back("segment " +
                            std::to_string(objc::cast<UISegmentedControl>(sender)->selectedSegmentIndex()));
    }
    static void pageChanged(objc::Object*, objc::SEL, objc::Object* sender) {
        journal().push_back("page " + std::to_string(objc::cast<UIPageControl>(sender)->currentPage()));
    }
};

class ValueControls : public testing::Test {
protected:
    void SetUp() override {
        window = drive::showInWindow(UIViewController::make());
        journal().clear();
    }
    template <class Control>
    objc::Ref<Control> placed(objc::Ref<Control> control, std::string_view action) {
        control->setFrame({{20, 100}, {228, 40}});
        window->rootViewController()->view()->addSubview(control);
        control->addTarget(target, objc::sel(action), UIControlEventValueChanged);
        return control;
    }
    objc::Ref<UISlider> slider() {
        auto s = placed(UISlider::make(), "sliderChanged:");
        s->setMaximumValue(100);
        return s;
    }
    objc::Ref<UIWindow> window;
    objc::Ref<ValueTarget> target = ValueTarget::make();
};

TEST_F(ValueControls, AContinuousSliderReportsEveryStepOfADrag) {
    auto s = slider();
    drive::slide(s, 60);
    EXPECT_FLOAT_EQ(s->value(), 60);
    EXPECT_THAT(journal(), ElementsAre("slider 15", "slider 30", "slider 45", "slider 60"));
}

TEST_F(ValueControls, ADiscreteSliderReportsOnceWhenTheFingerLifts) {
    auto s = slider();
    s->setContinuous(false);
    s->setValue(80);
    drive::slide(s, 20);
    EXPECT_FLOAT_EQ(s->value(), 20);
    EXPECT_THAT(journal(), ElementsAre("slider 20"));
}

TEST_F(ValueControls, ASliderStaysWithinItsRange) {
    auto s = slider();
    s->setValue(150);
    EXPECT_FLOAT_EQ(s->value(), 100);
    s->setValue(40);
    s->setMaximumValue(30);
    EXPECT_FLOAT_EQ(s->value(), 30) << "a shrinking range pulls the value in";
    auto finger = drive::Finger::down(window, drive::centerInWindow(s));
    finger.moveTo({-500, 120});
    finger.lift();
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_THAT(journal(), ElementsAre("slider 0")) << "setting the value in code sends nothing";
}

TEST_F(ValueControls, ADisabledSliderIgnoresTheFinger) {
    auto s = slider();
    s->setEnabled(false);
    drive::slide(s, 50);
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_THAT(journal(), ElementsAre());
}

TEST_F(ValueControls, TappingASegmentSelectsItOnce) {
    auto control = placed(UISegmentedControl::make({"Day", "Week", "Month"}), "segmentChanged:");
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControlNoSegment);
    drive::tapSegment(control, 2);
    drive::tapSegment(control, 2);
    drive::tapSegment(control, 0);
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_THAT(journal(), ElementsAre("segment 2", "segment 0"));
    EXPECT_THROW(drive::tapSegment(control, 3), std::logic_error);
}

TEST_F(ValueControls, EditingSegmentsKeepsTheSameSegmentSelected) {
    auto control = UISegmentedControl::make({"A", "B", "C"});
    control->setSelectedSegmentIndex(1);
    control->insertSegment("First", 0);
    control->insertSegment("Last", 99);
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    EXPECT_EQ(control->titleForSegment(4), "Last");
    control->removeSegment(0);
    EXPECT_EQ(control->titleForSegment(control->selectedSegmentIndex()), "B");
    control->removeSegment(1);
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControlNoSegment);
    EXPECT_EQ(control->titleForSegment(7), "");
    EXPECT_THROW(control->setSelectedSegmentIndex(3), objc::Exception);
    EXPECT_THROW(control->setTitle("X", 3), objc::Exception);
    EXPECT_THAT(control->numberOfSegments(), 3) << "a refused edit changes nothing";
}

TEST_F(ValueControls, APageControlTintsTheCurrentPageAndClampsIt) {
    auto pages = UIPageControl::make(4, {{0, 0}, {200, 30}});
    pages->setCurrentPage(9);
    EXPECT_EQ(pages->currentPage(), 3);
    pages->setNumberOfPages(2);
    EXPECT_EQ(pages->currentPage(), 1);
    pages->layoutIfNeeded();
    ASSERT_EQ(pages->indicators().size(), 2U);
    EXPECT_EQ(pages->subviews().size(), 2U);
    EXPECT_EQ(pages->indicators()[1]->backgroundColor(), pages->currentPageIndicatorTintColor());
    EXPECT_EQ(pages->indicators()[0]->backgroundColor(), pages->pageIndicatorTintColor());
    EXPECT_EQ(pages->indicators()[0]->center(), (CGPoint{92, 15}));
    EXPECT_EQ(pages->indicators()[1]->center(), (CGPoint{108, 15}));
}

TEST_F(ValueControls, ATapBesideTheCurrentIndicatorTurnsOnePage) {
    auto pages = placed(UIPageControl::make(3), "pageChanged:");
    window->layoutIfNeeded();
    CGPoint middle = drive::centerInWindow(pages);
    drive::Finger::down(window, {middle.x + 80, middle.y}).lift();
    drive::Finger::down(window, {middle.x + 80, middle.y}).lift();
    drive::Finger::down(window, {middle.x + 80, middle.y}).lift();
    drive::Finger::down(window, {middle.x - 80, middle.y}).lift();
    EXPECT_THAT(journal(), ElementsAre("page 1", "page 2", "page 1"));
}

// The hooks stay for the whole run, so they only note calls on the page control of their test.
const objc::Object* watched = nullptr;
void note(objc::Object* self, std::string what) {
    if (self == watched) journal().push_back(std::move(what));
}
objc::Slot<void(bool)> previousSetHidden;
void noteSetHidden(objc::Object* self, objc::SEL cmd, bool hidden) {
    note(self, hidden ? "hide" : "show");
    previousSetHidden(self, cmd, hidden);
}
objc::Slot<void()> previousLayout, previousDidMove;
void noteLayout(objc::Object* self, objc::SEL cmd) {
    note(self, "layout");
    previousLayout(self, cmd);
}
void noteDidMove(objc::Object* self, objc::SEL cmd) {
    note(self, "moved");
    previousDidMove(self, cmd);
}

TEST_F(ValueControls, HooksOnPageControlMethodsSeeTheirCalls) {
    ASSERT_TRUE(objc::hookMessage("UIPageControl", "setHidden:", noteSetHidden, previousSetHidden));
    ASSERT_TRUE(objc::hookMessage("UIPageControl", "layoutSubviews", noteLayout, previousLayout));
    ASSERT_TRUE(objc::hookMessage("UIPageControl", "didMoveToSuperview", noteDidMove, previousDidMove));
    auto pages = UIPageControl::make(2, {{0, 0}, {100, 20}});
    watched = pages.get();
    auto holder = UIView::make();
    holder->addSubview(pages);
    pages->layoutIfNeeded();
    pages->setHidden(true);
    watched = nullptr;
    EXPECT_TRUE(pages->isHidden());
    EXPECT_THAT(journal(), ElementsAre("moved", "layout", "hide"));
    EXPECT_EQ(pages->indicators()[0]->frame().size, (CGSize{7, 7})) << "the hooked layout still ran";
}

}  // namespace
