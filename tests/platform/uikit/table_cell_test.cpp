// A cell places the image, title and detail it made by its style, so a person (and the person-like steps)
// can read and reach them on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/dispatch/clock.h"
#include "platform/uikit/image.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_screen.h"
#include "recorders.h"

using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Trailing edge of a rect, origin plus width; maxY below gives the bottom edge the same way.
double maxX(const CGRect& r) {
    return r.origin.x + r.size.width;
}
double maxY(const CGRect& r) {
    return r.origin.y + r.size.height;
}

// Builds a 320 by 60 cell in the given style with title "Wi-Fi", and "Home" as detail where the
// style makes a detail label. It adds a 29 by 29 image on request and lays out once, so every
// frame is final before the caller reads it.
objc::Ref<UITableViewCell> laidOut(UITableViewCellStyle style, bool withImage = false) {
    auto cell = UITableViewCell::make("cell", style);
    cell->setFrame({{0, 0}, {320, 60}});
    cell->textLabel()->setText("Wi-Fi");
    // Some styles make no detail label and return null here, so the detail text is set only when
    // one exists.
    if (auto detail = cell->detailTextLabel()) detail->setText("Home");
    if (withImage) cell->imageView()->setImage(UIImage::make({29, 29}));
    cell->layoutIfNeeded();
    return cell;
}

TEST(TableCell, EachStylePlacesItsTitleAndDetailInsideTheMargins) {
    for (auto style : {UITableViewCellStyle::normal, UITableViewCellStyle::value1,
                       UITableViewCellStyle::value2, UITableViewCellStyle::subtitle}) {
        // Labels any failure with the style's numeric value, since one loop body checks all four
        // styles.
        SCOPED_TRACE(static_cast<long>(style));
        auto cell = laidOut(style);
        const CGRect title = cell->textLabel()->frame();
        // The title starts at the 16-point leading margin and must end by the trailing margin, 320
        // - 16 = 304.
        EXPECT_EQ(title.origin.x, 16);
        EXPECT_GT(title.size.width, 0);
        EXPECT_GT(title.size.height, 0);
        EXPECT_LE(maxX(title), 320 - 16);
        // Only styles that made a detail label get here, and each style's placement rule is
        // checked in the switch below.
        if (auto detail = cell->detailTextLabel()) {
            const CGRect shown = detail->frame();
            EXPECT_GT(shown.size.width, 0);
            EXPECT_LE(maxX(shown), 320 - 16);
            switch (style) {
                case UITableViewCellStyle::value1:
                    EXPECT_EQ(maxX(shown), 320 - 16) << "at the trailing end";
                    EXPECT_GE(shown.origin.x, maxX(title)) << "after the title";
                    break;
                case UITableViewCellStyle::value2:
                    EXPECT_EQ(shown.origin.x, maxX(title) + 8) << "right after the title";
                    break;
                // The remaining styles stack the detail under the title at the same x. The pair is
                // centred on 30, half the 60-point height: a title at y 10 and a detail ending at
                // 50 give (10 + 50) / 2 = 30.
                default:
                    EXPECT_EQ(shown.origin.x, title.origin.x);
                    EXPECT_DOUBLE_EQ(shown.origin.y, maxY(title)) << "under the title";
                    EXPECT_NEAR((title.origin.y + maxY(shown)) / 2, 30, 0.5) << "the two centred together";
            }
        }
    }
}

TEST(TableCell, AnImageComesFirstAndAnAccessoryViewNarrowsTheText) {
    auto cell = laidOut(UITableViewCellStyle::value1, true);
    // The image sits at the 16-point margin, centred vertically: (60 - 29) / 2 = 15.5. The title
    // then moves to 16 + 29 + 16 = 61.
    EXPECT_EQ(cell->imageView()->frame(), (CGRect{{16, 15.5}, {29, 29}}));
    EXPECT_EQ(cell->textLabel()->frame().origin.x, 16 + 29 + 16);

    auto toggle = UISwitch::make();
    cell->setAccessoryView(toggle);
    cell->layoutIfNeeded();
    // The detail's frame is converted from the content view into the cell's coordinates so it can
    // be compared with the switch's x. The text must end before the accessory starts.
    EXPECT_LE(maxX(cell->contentView()->convertRectToView(cell->detailTextLabel()->frame(), cell.get())),
              toggle->frame().origin.x);
}

// A plain table cell's title can be read and tapped, and its accessory switch found by it.
class SettingsRows : public testing::Test {
protected:
    // Every section reports two rows.
    static long rows(objc::Object*, objc::SEL, objc::Object*, long) { return 2; }
    // Row 0 is titled Wi-Fi; row 1 is Bluetooth and carries a switch as its accessory view, which
    // the test later finds by that title.
    static objc::Ref<UITableViewCell> cell(objc::Object*, objc::SEL, objc::Object*, NSIndexPath* path) {
        auto made = UITableViewCell::make("row");
        made->textLabel()->setText(path->row() == 0 ? "Wi-Fi" : "Bluetooth");
        if (path->row() == 1) made->setAccessoryView(UISwitch::make());
        return made;
    }
    static void selected(objc::Object*, objc::SEL, objc::Object*, NSIndexPath* path) {
        // Records the selected row so the test can see that the tap reached the delegate.
        journal().push_back("selected " + std::to_string(path->row()));
    }

    void SetUp() override {
        dispatch::useVirtualClock();
        // Being static, the subclass with the three table methods is built once and reused by
        // every test of this fixture.
        static const objc::Class cls = [] {
            objc::Class made =
                objc::defineClass("CellTestSettingsRows", UITableViewController::staticClass());
            objc::addMethod(made, objc::sel("tableView:numberOfRowsInSection:"), rows);
            objc::addMethod(made, objc::sel("tableView:cellForRowAtIndexPath:"), cell);
            objc::addMethod(made, objc::sel("tableView:didSelectRowAtIndexPath:"), selected);
            return made;
        }();
        page = UITableViewController::make(UITableViewStyle::plain, cls);
        window = drive::showInWindow(page);
        // Cleared after the window is shown, so the journal holds only what the test itself
        // causes.
        journal().clear();
    }

    objc::Ref<UITableViewController> page;
    objc::Ref<UIWindow> window;
};

TEST_F(SettingsRows, ARowIsTappedByItsTitleAndItsSwitchFoundByIt) {
    drive::tapText("Wi-Fi");
    EXPECT_THAT(journal(), testing::ElementsAre("selected 0"));

    // Looks up the switch by its row's title; it must be the same object as row 1's accessory
    // view.
    auto toggle = drive::switchOfRow("Bluetooth");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle, page->tableView()->cellForRow(NSIndexPath::make(1, 0))->accessoryView());
    drive::tap(toggle);
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
