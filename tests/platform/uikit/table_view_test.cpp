#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/nsnumber.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/testing.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Data source and delegate in one: `rows[s]` rows in section s, each 60 points tall, titled "s.r";
// it notes the questions it is asked.
class Rows : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<Rows>("Rows", objc::rootClass())
                                           .method("numberOfSectionsInTableView:", sections)
                                           .method("tableView:numberOfRowsInSection:", rowsIn)
                                           .method("tableView:cellForRowAtIndexPath:", cell)
                                           .method("tableView:heightForRowAtIndexPath:", height)
                                           .method("tableView:heightForHeaderInSection:", headerHeight)
                                           .method("tableView:viewForHeaderInSection:", header)
                                           .method("tableView:didSelectRowAtIndexPath:", didSelect)
                                           .method("scrollViewDidScroll:", didScroll)
                                           .method("scrollViewDidEndScrollingAnimation:", didEndScrolling)
                                           .method("scrollViewDidEndDecelerating:", didEndDecelerating)
                                           .get();
        return cls;
    }
    static objc::Ref<Rows> make(std::vector<long> rows) {
        auto r = objc::cast<Rows>(staticClass()->createInstance());
        r->rows = std::move(rows);
        return r;
    }
    std::vector<long> rows;
    double rowHeight = 60;
    long scrolls = 0;

private:
    static Rows* me(objc::Object* self) { return static_cast<Rows*>(self); }
    static std::string at(NSIndexPath* p) {
        return std::to_string(p->section()) + "." + std::to_string(p->row());
    }
    static long sections(objc::Object* self, objc::SEL, objc::Object*) {
        return static_cast<long>(me(self)->rows.size());
    }
    static long rowsIn(objc::Object* self, objc::SEL, objc::Object*, long s) {
        return me(self)->rows[static_cast<std::size_t>(s)];
    }
    static objc::Ref<UITableViewCell> cell(objc::Object*, objc::SEL, UITableView* table, NSIndexPath* p) {
        journal().push_back("cell " + at(p));
        auto c = table->dequeueReusableCell("row");
        if (!c) c = UITableViewCell::make("row");
        c->textLabel()->setText(at(p));
        return c;
    }
    static double height(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* p) {
        journal().push_back("height " + at(p));
        return me(self)->rowHeight;
    }
    static double headerHeight(objc::Object*, objc::SEL, objc::Object*, long s) { return s == 0 ? 0 : 30; }
    static objc::Ref<UIView> header(objc::Object*, objc::SEL, objc::Object*, long s) {
        journal().push_back("header " + std::to_string(s));
        return UILabel::make("Section " + std::to_string(s));
    }
    static void didSelect(objc::Object*, objc::SEL, objc::Object*, NSIndexPath* p) {
        journal().push_back("selected " + at(p));
    }
    static void didScroll(objc::Object* self, objc::SEL, objc::Object*) { ++me(self)->scrolls; }
    static void didEndScrolling(objc::Object*, objc::SEL, UITableView* table) {
        journal().push_back("scrolled to " + std::to_string(std::lround(table->contentOffset().y)));
    }
    static void didEndDecelerating(objc::Object*, objc::SEL, UITableView* table) {
        journal().push_back("came to rest at " + std::to_string(std::lround(table->contentOffset().y)));
    }
};

class Tables : public testing::Test {
protected:
    void SetUp() override {
        window = drive::showInWindow(UIViewController::make());
        table = UITableView::make({{0, 0}, {390, 200}});
        // It lies under the status bar; its rows are measured from offset 0, as without the safe area.
        table->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::never);
        window->rootViewController()->view()->addSubview(table);
        journal().clear();
    }
    void show(std::vector<long> rows) {
        source = Rows::make(std::move(rows));
        table->setDataSource(source);
        table->setDelegate(source);
        table->layoutIfNeeded();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& cell : table->visibleCells()) out.push_back(cell->textLabel()->text());
        return out;
    }
    objc::Ref<UIWindow> window;
    objc::Ref<UITableView> table;
    objc::Ref<Rows> source;
};

TEST_F(Tables, ALayoutPassAsksEveryHeightThenTheHeadersAndCellsInView) {
    show({2, 3});
    EXPECT_THAT(journal(), ElementsAre("height 0.0", "height 0.1", "height 1.0", "height 1.1", "height 1.2",
                                       "cell 0.0", "cell 0.1", "header 1", "cell 1.0"));
    EXPECT_EQ(table->contentSize().height, 5 * 60 + 30);
    EXPECT_EQ(table->rectForRow(NSIndexPath::make(1, 1)), (CGRect{{0, 210}, {390, 60}}));
    EXPECT_THAT(texts(), ElementsAre("0.0", "0.1", "1.0"));
    EXPECT_EQ(table->headerViewForSection(1)->frame(), (CGRect{{0, 120}, {390, 30}}));
}

TEST_F(Tables, InsetGroupedRowsSitInsideTheSideMargins) {
    struct Case {
        UITableViewStyle style;
        CGRect firstRow;
    };
    for (auto [style, firstRow] : {Case{UITableViewStyle::plain, {{0, 0}, {390, 60}}},
                                   Case{UITableViewStyle::grouped, {{0, 0}, {390, 60}}},
                                   Case{UITableViewStyle::insetGrouped, {{20, 0}, {350, 60}}}}) {
        table->removeFromSuperview();
        table = UITableView::make({{0, 0}, {390, 200}}, style);
        window->rootViewController()->view()->addSubview(table);
        show({1});
        EXPECT_EQ(table->rectForRow(NSIndexPath::make(0, 0)), firstRow) << static_cast<long>(style);
        EXPECT_EQ(table->visibleCells().front()->frame(), firstRow);
    }
}

TEST_F(Tables, ScrollingReusesCellsThatLeftTheView) {
    show({10});
    auto first = table->cellForRow(NSIndexPath::make(0, 0));
    table->setContentOffset({0, 300});
    table->layoutIfNeeded();
    EXPECT_THAT(texts(), ElementsAre("0.5", "0.6", "0.7", "0.8"));
    EXPECT_FALSE(table->cellForRow(NSIndexPath::make(0, 0)));
    auto cells = table->visibleCells();
    EXPECT_TRUE(std::find(cells.begin(), cells.end(), first) != cells.end())
        << "the first cell came back for reuse";
}

struct ScrollToRowCase {
    const char* name;
    long row;
    UITableViewScrollPosition position;
    double offset;
};

TEST_F(Tables, ScrollingToARowBringsItWhereAskedWithinTheContentAtOnceOrOnTheClock) {
    dispatch::useVirtualClock();
    // Ten rows of 60 in a table 200 tall: offsets reach from 0 to 400.
    using enum UITableViewScrollPosition;
    const std::vector<ScrollToRowCase> cases = {
        {"in view already", 1, none, 0},
        {"just enough", 5, none, 160},
        {"to the top", 2, top, 120},
        {"to the middle", 5, middle, 230},
        {"to the bottom", 5, bottom, 160},
        {"the top held at the end", 9, top, 400},
        {"the bottom held at the start", 0, bottom, 0},
    };
    for (bool animated : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (animated ? ", animated" : ""));
            show({10});
            table->setContentOffset({0, 0});
            source->scrolls = 0;
            journal().clear();
            auto row = NSIndexPath::make(c.row, 0);
            objc::send<void(objc::id, long, bool)>(
                table.get(), "scrollToRowAtIndexPath:atScrollPosition:animated:", row.get(),
                static_cast<long>(c.position), animated);
            if (animated && c.offset != 0) {
                EXPECT_EQ(table->contentOffset().y, 0) << "nothing moves before the clock does";
                dispatch::advance(uikit::ScrollMotion::kAnimationDuration + 0.01);
                EXPECT_GT(source->scrolls, 10) << "the delegate hears every frame";
                EXPECT_THAT(journal(),
                            testing::Contains("scrolled to " + std::to_string(std::lround(c.offset))));
            }
            EXPECT_EQ(table->contentOffset().y, c.offset);
            table->layoutIfNeeded();
            EXPECT_TRUE(table->cellForRow(row)) << "the row is in view";
        }
    }
    EXPECT_THROW(objc::send<void(objc::id, long, bool)>(table.get(),
                                                        "scrollToRowAtIndexPath:atScrollPosition:animated:",
                                                        NSIndexPath::make(10, 0).get(), 0L, false),
                 objc::Exception);
}

// ---- a table is a scroll view

TEST_F(Tables, IsAScrollViewWhoseDelegateIsItsOwnAndThatAlwaysBouncesVertically) {
    show({10});
    EXPECT_TRUE(objc::isKindOfClass(table.get(), UIScrollView::staticClass()));
    EXPECT_EQ(objc::send<objc::Ref<>>(table.get(), "delegate"), objc::Ref<>(source));
    EXPECT_EQ(table->contentSize(), (CGSize{390, 600}));
    EXPECT_EQ(table->maximumContentOffset(), (CGPoint{0, 400})) << "the scroll view reaches the last row";
    EXPECT_TRUE(table->alwaysBounceVertical());
    EXPECT_FALSE(table->alwaysBounceHorizontal());
    auto plain = UIScrollView::make();
    EXPECT_FALSE(plain->alwaysBounceVertical()) << "only a table bounces by default";
    EXPECT_FALSE(plain->alwaysBounceHorizontal());
}

TEST_F(Tables, AVerticalDragScrollsTheRowsAndDeceleratesOnTheClock) {
    dispatch::useVirtualClock();
    show({10});  // offsets reach from 0 to 400
    journal().clear();
    drive::drag(table, {0, -100}, {0, -1200});
    EXPECT_EQ(table->contentOffset().y, 100) << "the content followed the finger";
    EXPECT_TRUE(table->isDecelerating());
    long heardWhileDragging = source->scrolls;
    EXPECT_GT(heardWhileDragging, 0);

    dispatch::advance(0.1);
    EXPECT_GT(table->contentOffset().y, 100);
    EXPECT_LT(table->contentOffset().y, 400);
    EXPECT_GT(source->scrolls, heardWhileDragging) << "the delegate hears the frames of the deceleration";
    table->layoutIfNeeded();
    EXPECT_FALSE(table->cellForRow(NSIndexPath::make(0, 0))) << "the rows in view follow the offset";

    dispatch::advance(10);
    EXPECT_EQ(table->contentOffset().y, 400) << "a flick past the end stops at the last row";
    EXPECT_FALSE(table->isDecelerating());
    table->layoutIfNeeded();
    EXPECT_THAT(texts(), ElementsAre("0.6", "0.7", "0.8", "0.9"));
    EXPECT_EQ(journal().back(), "came to rest at 400");
    EXPECT_THAT(journal(), testing::Each(testing::Not(testing::StartsWith("selected"))))
        << "the drag selected nothing";
}

struct ShortTableCase {
    const char* name;
    bool alwaysBounceVertical;
    bool follows;
};

TEST_F(Tables, AShortTableBouncesBackOnlyWhenItAlwaysBouncesVertically) {
    dispatch::useVirtualClock();
    for (const auto& c :
         {ShortTableCase{"the table's default", true, true}, ShortTableCase{"turned off", false, false}}) {
        SCOPED_TRACE(c.name);
        show({2});  // 120 points of rows in a table 200 tall: nothing to scroll
        table->setAlwaysBounceVertical(c.alwaysBounceVertical);
        source->scrolls = 0;
        CGPoint start = drive::centerInWindow(table);
        auto finger = drive::Finger::down(window, start);
        finger.moveTo({start.x, start.y + 40});
        finger.moveTo({start.x, start.y + 80});
        double pulled = table->contentOffset().y;
        finger.lift();
        if (c.follows) {
            EXPECT_LT(pulled, 0) << "pulled down past the top";
            EXPECT_GT(pulled, -80) << "with resistance";
            EXPECT_TRUE(table->isDecelerating());
        } else {
            EXPECT_EQ(pulled, 0);
            EXPECT_EQ(source->scrolls, 0) << "the pan never began";
        }
        dispatch::advance(10);
        EXPECT_EQ(table->contentOffset().y, 0);
        EXPECT_FALSE(table->isDecelerating());
    }
}

TEST_F(Tables, AHookOnTheDelegatesHeightTakesEffectAtTheNextReload) {
    show({3});
    source->rowHeight = 100;
    EXPECT_EQ(table->rectForRow(NSIndexPath::make(2, 0)).origin.y, 120) << "nothing asked before a reload";
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRow(NSIndexPath::make(2, 0)).origin.y, 200);
    EXPECT_THAT(texts(), ElementsAre("0.0", "0.1"));
}

TEST_F(Tables, WithEstimatesOnlyRowsComingIntoViewAreAskedTheirHeight) {
    objc::Class estimating = objc::defineClass("EstimatingRows", Rows::staticClass());
    objc::addMethod(
        estimating, objc::sel("tableView:estimatedHeightForRowAtIndexPath:"),
        +[](objc::Object*, objc::SEL, objc::Object*, NSIndexPath* p) {
            journal().push_back("estimate " + std::to_string(p->row()));
            return 50.0;
        });
    source = objc::cast<Rows>(estimating->createInstance());
    source->rows = {8};
    table->setDataSource(source);
    table->setDelegate(source);
    table->layoutIfNeeded();
    EXPECT_THAT(journal(),
                ElementsAre("estimate 0", "estimate 1", "estimate 2", "estimate 3", "estimate 4",
                            "estimate 5", "estimate 6", "estimate 7", "height 0.0", "cell 0.0", "height 0.1",
                            "cell 0.1", "height 0.2", "cell 0.2", "height 0.3", "cell 0.3"));
    EXPECT_EQ(table->contentSize().height, 4 * 60 + 4 * 50);
    journal().clear();
    table->setContentOffset({0, 300});
    table->layoutIfNeeded();
    EXPECT_THAT(journal(),
                ElementsAre("height 0.5", "cell 0.5", "height 0.6", "cell 0.6", "height 0.7", "cell 0.7"))
        << "row 4 was scrolled past unseen";
    EXPECT_EQ(table->rectForRow(NSIndexPath::make(7, 0)), (CGRect{{0, 410}, {390, 60}}));
}

TEST_F(Tables, ReloadingARowAsksForItAgain) {
    show({3});
    journal().clear();
    table->reloadRows({NSIndexPath::make(1, 0)});
    EXPECT_THAT(journal(), testing::Contains("cell 0.1"));
    EXPECT_THROW(table->reloadRows({NSIndexPath::make(7, 0)}), objc::Exception);
}

TEST_F(Tables, TappingARowSelectsItAndTellsTheDelegate) {
    show({10});
    journal().clear();
    drive::tapRow(table, 8);
    EXPECT_THAT(journal(), testing::Contains("selected 0.8"));
    EXPECT_EQ(table->indexPathForSelectedRow()->row(), 8);
    EXPECT_TRUE(table->cellForRow(NSIndexPath::make(8, 0))->isSelected());
    table->deselectRow(NSIndexPath::make(8, 0));
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

// Settings a page makes on its table and cells are kept and read back, through the runtime as pages make
// them.
TEST(TableSettings, SeparatorsFooterHeaderPaddingSelectedBackgroundAndContentModeReadBack) {
    auto table = UITableView::make({{0, 0}, {320, 480}});
    EXPECT_EQ(objc::send<long()>(table, "separatorStyle"), 1) << "a single line unless told";
    EXPECT_EQ(objc::send<double()>(table, "sectionHeaderTopPadding"), UITableViewAutomaticDimension);
    auto footer = UIView::make();
    objc::send<void(long)>(table, "setSeparatorStyle:", 0L);
    objc::send<void(objc::id)>(table, "setTableFooterView:", footer.get());
    objc::send<void(double)>(table, "setSectionHeaderTopPadding:", 0.0);
    EXPECT_EQ(objc::send<long()>(table, "separatorStyle"), 0);
    EXPECT_EQ(objc::send<objc::Ref<>()>(table, "tableFooterView"), footer);
    EXPECT_EQ(objc::send<double()>(table, "sectionHeaderTopPadding"), 0.0);

    auto cell = UITableViewCell::make("cell");
    EXPECT_EQ(objc::send<objc::Ref<>()>(cell, "selectedBackgroundView"), nullptr);
    objc::send<void(objc::id)>(cell, "setSelectedBackgroundView:", footer.get());
    EXPECT_EQ(objc::send<objc::Ref<>()>(cell, "selectedBackgroundView"), footer);

    auto image = UIImageView::make(nullptr);
    EXPECT_EQ(image->contentMode(), UIViewContentMode::scaleToFill);
    objc::send<void(long)>(image, "setContentMode:", 1L);
    EXPECT_EQ(image->contentMode(), UIViewContentMode::scaleAspectFit);
}

TEST(TableSettings, SymbolImagesCarryTheirConfiguration) {
    auto configuration = objc::send<objc::Ref<>(double, long)>(
        objc::getClass("UIImageSymbolConfiguration"), "configurationWithPointSize:weight:", 34.0,
        static_cast<long>(UIImageSymbolWeight::semibold));
    auto plain = UIImage::systemImage("chevron.right");
    auto configured =
        objc::send<objc::Ref<UIImage>(objc::id)>(plain, "imageWithConfiguration:", configuration.get());
    EXPECT_EQ(plain->symbolConfiguration(), nullptr);
    ASSERT_NE(configured->symbolConfiguration(), nullptr);
    EXPECT_EQ(configured->symbolConfiguration()->pointSize(), 34);
    EXPECT_EQ(configured->symbolConfiguration()->weight(), UIImageSymbolWeight::semibold);
    EXPECT_EQ(configured->symbolName(), "chevron.right");
    EXPECT_EQ(configured->size().width, 2 * plain->size().width) << "twice the 17-point glyph";
    EXPECT_EQ(objc::send<objc::Ref<>()>(configured, "symbolConfiguration"), configuration);
}

TEST_F(Tables, RegisteredClassesAreDequeuedAndUnknownIdentifiersRaise) {
    table->registerClass(UITableViewCell::staticClass(), "plain");
    EXPECT_EQ(table->dequeueReusableCell("plain")->reuseIdentifier(), "plain");
    EXPECT_FALSE(table->dequeueReusableCell("other"));
    EXPECT_THROW((objc::send<objc::Ref<UITableViewCell>(objc::id, objc::id)>(
                     table.get(), "dequeueReusableCellWithIdentifier:forIndexPath:",
                     NSString::make("other").get(), NSIndexPath::make(0, 0).get())),
                 objc::Exception);
}

TEST_F(Tables, ADataSourceWithoutACellIsAnError) {
    show({});
    EXPECT_EQ(table->numberOfSections(), 0);
    objc::Class silent = objc::defineClass("SilentRows", Rows::staticClass());
    objc::addMethod(
        silent, objc::sel("tableView:cellForRowAtIndexPath:"),
        +[](objc::Object*, objc::SEL, objc::Object*, objc::Object*) { return objc::Ref<UITableViewCell>(); });
    auto broken = objc::cast<Rows>(silent->createInstance());
    broken->rows = {1};
    table->setDataSource(broken);
    EXPECT_THROW(table->layoutIfNeeded(), objc::Exception);
}

}  // namespace
