#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/uikit/scroll_view.h"
#include "platform/uikit/testing.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Notes what a scroll view tells its delegate, with the offset at that moment.
class ScrollWatcher : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<ScrollWatcher>("ScrollWatcher", objc::rootClass())
                                           .method("scrollViewDidScroll:", note)
                                           .method("scrollViewWillBeginDragging:", note)
                                           .method("scrollViewDidEndDragging:willDecelerate:", noteEnd)
                                           .get();
        return cls;
    }
    static objc::Ref<ScrollWatcher> make() {
        return objc::cast<ScrollWatcher>(staticClass()->createInstance());
    }

private:
    static void note(objc::Object*, objc::SEL cmd, UIScrollView* scroll) {
        CGPoint at = scroll->contentOffset();
        journal().push_back(std::string(objc::selName(cmd)) + " " + std::to_string(static_cast<int>(at.x)) +
                            "," + std::to_string(static_cast<int>(at.y)));
    }
    static void noteEnd(objc::Object* self, objc::SEL cmd, UIScrollView* scroll, bool) {
        note(self, cmd, scroll);
    }
};

class ScrollViews : public testing::Test {
protected:
    void SetUp() override {
        auto root = UIViewController::make();
        window = drive::showInWindow(root);
        scroll->setContentSize({300, 1000});
        scroll->setDelegate(watcher);
        root->view()->addSubview(scroll);
        journal().clear();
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
    EXPECT_EQ(journal().front(), "scrollViewWillBeginDragging: 0,0");
    EXPECT_EQ(journal().back(), "scrollViewDidEndDragging:willDecelerate: 0,250");
    EXPECT_EQ(content->convertPointToView({0, 0}, nullptr), (CGPoint{0, 450}))
        << "content moves up on screen";
}

TEST_F(ScrollViews, ADragStopsAtTheEdgesOfTheContentAndItsInsets) {
    scroll->setContentInset({20, 0, 30, 0});
    drive::drag(scroll, {-100, 200});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -20})) << "narrow content does not scroll sideways";
    scroll->setContentOffset({0, 500});
    drive::drag(scroll, {0, -300});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 630}));
}

TEST_F(ScrollViews, SettingTheOffsetTellsTheDelegateOnlyOfChanges) {
    scroll->setContentOffset({0, 40}, true);
    scroll->setContentOffset({0, 40});
    EXPECT_THAT(journal(), ElementsAre("scrollViewDidScroll: 0,40"));
    EXPECT_EQ(scroll->bounds().origin, (CGPoint{0, 40}));
}

TEST_F(ScrollViews, ADisabledScrollViewIgnoresDrags) {
    scroll->setScrollEnabled(false);
    drive::drag(scroll, {0, -200});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 0}));
    EXPECT_THAT(journal(), ElementsAre());
}

}  // namespace
