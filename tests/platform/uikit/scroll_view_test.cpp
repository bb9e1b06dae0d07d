#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/testing.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

std::string point(CGPoint p) {
    return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

// Notes what a scroll view tells its delegate, with the offset at that moment, and keeps the exact
// offsets and clock times of the scrolling. It can pick another target for a release.
class ScrollWatcher : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<ScrollWatcher>("ScrollWatcher", objc::rootClass())
                .method("scrollViewDidScroll:", didScroll)
                .method("scrollViewWillBeginDragging:", note)
                .method("scrollViewWillEndDragging:withVelocity:targetContentOffset:", willEndDragging)
                .method("scrollViewDidEndDragging:willDecelerate:", didEndDragging)
                .method("scrollViewWillBeginDecelerating:", willBeginDecelerating)
                .method("scrollViewDidEndDecelerating:", note)
                .method("scrollViewDidEndScrollingAnimation:", note)
                .get();
        return cls;
    }
    static objc::Ref<ScrollWatcher> make() {
        return objc::cast<ScrollWatcher>(staticClass()->createInstance());
    }

    struct Frame {
        double time;
        CGPoint offset;
    };
    std::vector<Frame> frames;
    CGPoint heardVelocity, heardTarget;
    double decelerationStart = 0;
    std::optional<CGPoint> replacementTarget;

private:
    static ScrollWatcher* me(objc::Object* self) { return static_cast<ScrollWatcher*>(self); }
    static void note(objc::Object*, objc::SEL cmd, UIScrollView* scroll) {
        journal().push_back(std::string(objc::selName(cmd)) + " " + point(scroll->contentOffset()));
    }
    static void didScroll(objc::Object* self, objc::SEL cmd, UIScrollView* scroll) {
        note(self, cmd, scroll);
        me(self)->frames.push_back({dispatch::now(), scroll->contentOffset()});
    }
    static void willEndDragging(objc::Object* self, objc::SEL cmd, UIScrollView* scroll, CGPoint velocity,
                                CGPoint* target) {
        note(self, cmd, scroll);
        me(self)->heardVelocity = velocity;
        me(self)->heardTarget = *target;
        if (me(self)->replacementTarget) *target = *me(self)->replacementTarget;
    }
    static void didEndDragging(objc::Object* self, objc::SEL cmd, UIScrollView* scroll, bool decelerate) {
        note(self, cmd, scroll);
        journal().back() += decelerate ? " decelerating" : " stopped";
    }
    static void willBeginDecelerating(objc::Object* self, objc::SEL cmd, UIScrollView* scroll) {
        note(self, cmd, scroll);
        me(self)->decelerationStart = dispatch::now();
    }
};

// A 300×400 window on content 1000 tall: the offset reaches from 0 to 600.
class ScrollViews : public testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        auto root = UIViewController::make();
        window = drive::showInWindow(root);
        scroll->setContentSize({300, 1000});
        scroll->setDelegate(watcher);
        root->view()->addSubview(scroll);
        journal().clear();
    }
    // Lets whatever the release started run its course.
    void settle() { dispatch::advance(10); }
    std::vector<std::string> heardSince(std::size_t from) const {
        std::vector<std::string> out;
        for (auto i = from; i < journal().size(); ++i)
            if (journal()[i].rfind("scrollViewDidScroll:", 0) != 0) out.push_back(journal()[i]);
        return out;
    }
    objc::Ref<UIWindow> window;
    objc::Ref<UIScrollView> scroll = UIScrollView::make({{0, 100}, {300, 400}});
    objc::Ref<ScrollWatcher> watcher = ScrollWatcher::make();
};

TEST_F(ScrollViews, ADragMovesTheContentWithTheFinger) {
    auto content = UIView::make({{0, 600}, {300, 50}});
    scroll->addSubview(content);
    drive::drag(scroll, {0, -250});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 250}));
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FALSE(scroll->isDecelerating()) << "the finger stopped before it lifted";
    EXPECT_EQ(journal().front(), "scrollViewWillBeginDragging: 0,0");
    EXPECT_EQ(journal().back(), "scrollViewDidEndDragging:willDecelerate: 0,250 stopped");
    EXPECT_EQ(content->convertPointToView({0, 0}, nullptr), (CGPoint{0, 450}))
        << "content moves up on screen";
}

TEST_F(ScrollViews, WithoutBouncingADragStopsAtTheEdgesOfTheContentAndItsInsets) {
    scroll->setBounces(false);
    scroll->setContentInset({20, 0, 30, 0});
    drive::drag(scroll, {-100, 200});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -20})) << "narrow content does not scroll sideways";
    scroll->setContentOffset({0, 500});
    drive::drag(scroll, {0, -300});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 630}));
    settle();
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 630})) << "nothing to return from";
}

// ---- releases

// Where the decay comes to rest: the velocity v·rᵗ (points per ms) summed over all time.
double restingOffset(double released, double velocity, double rate) {
    return released - velocity / std::log(rate);
}

TEST_F(ScrollViews, AFlickDeceleratesOnTheClockAlongTheDecay) {
    for (double rate : {UIScrollViewDecelerationRateNormal, UIScrollViewDecelerationRateFast}) {
        SCOPED_TRACE(rate);
        scroll->setContentOffset({0, 0});
        scroll->setDecelerationRate(rate);
        journal().clear();
        watcher->frames.clear();

        drive::drag(scroll, {0, -100}, {0, -600});
        EXPECT_NEAR(watcher->heardVelocity.y, 0.6, 1e-9)
            << "points per millisecond, the way the content goes";
        double released = 100, target = restingOffset(released, watcher->heardVelocity.y, rate);
        EXPECT_NEAR(watcher->heardTarget.y, target, 1e-9);
        EXPECT_THAT(heardSince(0),
                    ElementsAre("scrollViewWillBeginDragging: 0,0",
                                "scrollViewWillEndDragging:withVelocity:targetContentOffset: 0,100",
                                "scrollViewDidEndDragging:willDecelerate: 0,100 decelerating",
                                "scrollViewWillBeginDecelerating: 0,100"));
        EXPECT_TRUE(scroll->isDecelerating());
        EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, released})) << "nothing moves before the clock does";

        std::size_t dragFrames = watcher->frames.size();
        settle();
        std::vector<ScrollWatcher::Frame> gliding(watcher->frames.begin() + static_cast<long>(dragFrames),
                                                  watcher->frames.end());
        ASSERT_GT(gliding.size(), 10u);
        // Every frame but the landing one lies on the decay, 1/60 s after the one before.
        for (std::size_t i = 0; i + 1 < gliding.size(); ++i) {
            double ms = (gliding[i].time - watcher->decelerationStart) * 1000;
            EXPECT_NEAR(gliding[i].offset.y, target - (target - released) * std::pow(rate, ms), 1e-6);
            if (i > 0) {
                EXPECT_NEAR(gliding[i].time - gliding[i - 1].time, 1.0 / 60, 1e-6);
            }
        }
        double lastGap = std::abs(target - gliding[gliding.size() - 2].offset.y);
        EXPECT_GT(lastGap, uikit::ScrollMotion::kRestDistance);
        EXPECT_LT(lastGap, 2 * uikit::ScrollMotion::kRestDistance) << "it lands once close enough";
        EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, target}));
        EXPECT_EQ(journal().back(), "scrollViewDidEndDecelerating: 0," + std::to_string(std::lround(target)));
        EXPECT_FALSE(scroll->isDecelerating());
    }
}

struct ReleaseCase {
    const char* name;
    CGPoint fingerVelocity;  // points per second
    std::optional<CGPoint> delegatesTarget;
    std::function<double(double velocity)> heard, rest;  // from the velocity the delegate heard
};

TEST_F(ScrollViews, AReleaseComesToRestWhereTheDecayOrTheDelegateSays) {
    const double rate = UIScrollViewDecelerationRateNormal;
    const std::vector<ReleaseCase> cases = {
        {"within the content",
         {0, -500},
         {},
         [&](double v) { return restingOffset(100, v, rate); },
         [&](double v) { return restingOffset(100, v, rate); }},
        {"past the end, held at it",
         {0, -3000},
         {},
         [](double) { return 600.0; },
         [](double) { return 600.0; }},
        {"back past the start, held at it",
         {0, 3000},
         {},
         [](double) { return 0.0; },
         [](double) { return 0.0; }},
        {"the delegate's choice",
         {0, -500},
         CGPoint{0, 250},
         [&](double v) { return restingOffset(100, v, rate); },
         [](double) { return 250.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, 0});
        watcher->replacementTarget = c.delegatesTarget;
        drive::drag(scroll, {0, -100}, c.fingerVelocity);
        double v = watcher->heardVelocity.y;
        EXPECT_NEAR(watcher->heardTarget.y, c.heard(v), 1e-9);
        settle();
        EXPECT_NEAR(scroll->contentOffset().y, c.rest(v), 1e-9);
        EXPECT_FALSE(scroll->isDecelerating());
    }
}

struct EdgeCase {
    const char* name;
    double startOffset, pull, edge;
};

TEST_F(ScrollViews, PastAnEdgeTheContentResistsAndReturnsToItAfterTheLift) {
    const std::vector<EdgeCase> cases = {{"above the top", 0, 200, 0}, {"below the bottom", 600, -200, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, c.startOffset});
        CGPoint start = drive::centerInWindow(scroll);
        auto finger = drive::Finger::down(window, start);
        std::vector<double> beyond;
        for (double step : {0.25, 0.5, 1.0}) {
            finger.moveTo({start.x, start.y + c.pull * step});
            beyond.push_back(std::abs(scroll->contentOffset().y - c.edge));
        }
        EXPECT_GT(beyond[0], 0) << "it does follow past the edge";
        for (std::size_t i = 0; i + 1 < beyond.size(); ++i)
            EXPECT_LT(beyond[i + 1] - beyond[i], std::abs(c.pull) / 2 * 0.9)
                << "less and less of the finger's way";
        EXPECT_LT(beyond.back(), std::abs(c.pull) / 2);
        finger.lift();
        EXPECT_TRUE(scroll->isDecelerating());
        settle();
        EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, c.edge}));
        EXPECT_EQ(journal().back(), "scrollViewDidEndDecelerating: 0," + std::to_string(std::lround(c.edge)));
    }
}

struct PageCase {
    const char* name;
    double startOffset, translation, fingerVelocity, page;
};

TEST_F(ScrollViews, PagingLandsOnWholePages) {
    scroll->setPagingEnabled(true);
    // Pages are the view's 400 points; the last one is cut short by the content's end at 600.
    const std::vector<PageCase> cases = {
        {"a short slow drag settles back", 0, -100, 0, 0},
        {"a long slow drag settles on the next page", 0, -250, 0, 400},
        {"a short flick turns the page", 0, -100, -500, 400},
        {"a flick back turns back", 400, 100, 500, 0},
        {"the last page ends with the content", 400, -100, -500, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, c.startOffset});
        drive::drag(scroll, {0, c.translation}, {0, c.fingerVelocity});
        EXPECT_EQ(watcher->heardTarget, (CGPoint{0, c.page}));
        settle();
        EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, c.page}));
    }
}

TEST_F(ScrollViews, ATouchStopsTheDecelerationWhereItIs) {
    auto content = UIView::make({{0, 0}, {300, 1000}});
    scroll->addSubview(content);  // the finger lands on the content, not the scroll view itself
    drive::drag(scroll, {0, -100}, {0, -600});
    dispatch::advance(0.2);
    CGPoint moving = scroll->contentOffset();
    EXPECT_GT(moving.y, 100);
    auto finger = drive::Finger::down(window, drive::centerInWindow(scroll));
    EXPECT_FALSE(scroll->isDecelerating());
    std::size_t heard = journal().size();
    settle();
    EXPECT_EQ(scroll->contentOffset(), moving);
    EXPECT_EQ(journal().size(), heard) << "nothing more happens, not even an end of decelerating";
    finger.lift();
}

// ---- animated offsets

struct InterruptionCase {
    const char* name;
    std::function<void(ScrollViews&, UIScrollView*)> interrupt;
    CGPoint rest;
};

TEST_F(ScrollViews, AnAnimatedOffsetMovesOverTheClockAndReportsItsEnd) {
    scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 0})) << "nothing moves before the clock does";
    dispatch::advance(uikit::ScrollMotion::kAnimationDuration / 2);
    EXPECT_GT(scroll->contentOffset().y, 0);
    EXPECT_LT(scroll->contentOffset().y, 300);
    dispatch::advance(uikit::ScrollMotion::kAnimationDuration / 2 + 0.01);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 300}));
    EXPECT_EQ(journal().back(), "scrollViewDidEndScrollingAnimation: 0,300");
    EXPECT_GT(watcher->frames.size(), 10u) << "every frame is heard";
    for (std::size_t i = 0; i + 1 < watcher->frames.size(); ++i)
        EXPECT_LT(watcher->frames[i].offset.y, watcher->frames[i + 1].offset.y);
}

TEST_F(ScrollViews, ANewOffsetOrDragStopsAnAnimatedOne) {
    const std::vector<InterruptionCase> cases = {
        {"a plain offset",
         [](ScrollViews&, UIScrollView* s) {
             s->setContentOffset({0, 50});
         },
         {0, 50}},
        {"another animated offset",
         [](ScrollViews&, UIScrollView* s) {
             s->setContentOffset({0, 50}, true);
             dispatch::advance(1);
         },
         {0, 50}},
        {"a drag",
         [](ScrollViews&, UIScrollView* s) {
             drive::drag(s, {0, -20});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, 0});
        scroll->setContentOffset({0, 300}, true);
        dispatch::advance(0.1);
        CGPoint under = scroll->contentOffset();
        journal().clear();
        c.interrupt(*this, scroll);
        settle();
        CGPoint rest = c.rest == CGPoint{} ? CGPoint{0, under.y + 20} : c.rest;
        EXPECT_NEAR(scroll->contentOffset().y, rest.y, 1e-9);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "scrollViewDidEndScrollingAnimation: 0,300"),
                  0);
    }
}

struct VisibleRectCase {
    const char* name;
    CGRect rect;
    double offset;
};

TEST_F(ScrollViews, ScrollingARectIntoViewMovesJustEnoughWithinTheContent) {
    const std::vector<VisibleRectCase> cases = {
        {"already in view", {{0, 150}, {300, 100}}, 100},
        {"below", {{0, 550}, {300, 100}}, 250},
        {"above", {{0, 20}, {300, 50}}, 20},
        {"taller than the view shows its top", {{0, 450}, {300, 600}}, 450},
        {"beyond the content", {{0, 1100}, {300, 100}}, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, 100});
        scroll->scrollRectToVisible(c.rect, true);
        settle();
        EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, c.offset}));
    }
}

TEST_F(ScrollViews, SettingTheOffsetTellsTheDelegateOnlyOfChanges) {
    scroll->setContentOffset({0, 40});
    scroll->setContentOffset({0, 40});
    scroll->setContentOffset({0, 40}, true);
    settle();
    EXPECT_THAT(journal(), ElementsAre("scrollViewDidScroll: 0,40"));
    EXPECT_EQ(scroll->bounds().origin, (CGPoint{0, 40}));
}

TEST_F(ScrollViews, ADecelerationRateMustLetTheContentComeToRest) {
    for (double rate : {0.0, 1.0, 1.5, -0.5, std::nan("")}) {
        SCOPED_TRACE(rate);
        EXPECT_THROW(scroll->setDecelerationRate(rate), objc::Exception);
        EXPECT_EQ(scroll->decelerationRate(), UIScrollViewDecelerationRateNormal);
    }
}

TEST_F(ScrollViews, ADisabledScrollViewIgnoresDrags) {
    scroll->setScrollEnabled(false);
    drive::drag(scroll, {0, -200}, {0, -600});
    settle();
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 0}));
    EXPECT_THAT(journal(), ElementsAre());
}

}  // namespace
