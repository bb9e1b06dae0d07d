// Settings pages as a person sees and touches them: cards, rows, switches, paddings, appearance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "module/settings/card_table_view_controller.h"
#include "module/settings/card_view_helper.h"
#include "module/settings/page_text.h"
#include "module/settings/setting_table_view_cell.h"
#include "module/settings/settings_functions.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/application.h"
#include "platform/uikit/testing.h"

namespace {

using objc::Ref;
using Tag = CSCardViewHelper::Tag;
namespace fs = std::filesystem;

// Bundle identifier under which the test preferences store is placed and reopened.
constexpr char kBundle[] = "com.zephyrnook.tests";
// Key the switch tests write through the standard store and then look for on disk.
constexpr char kSwitchKey[] = "com.zephyrnook.test.notify";

// A page whose footers, right views and table width a test chooses.
struct PageKnobs {
    // Footer text per section index; sections beyond the end of the list get no footer text.
    std::vector<std::string> footers;
    // Size of the header's right view; a negative width means the page gives none.
    CGSize rightViewSize{-1, -1};  // negative: no right view
};
// One set of knobs shared by the whole process; tests that change it put it back at their end.
PageKnobs& knobs() {
    static PageKnobs k;
    return k;
}

// Builds the page subclass once per process, overriding the footer and right-view hooks so they
// answer from the knobs.
objc::Class testPageClass() {
    static const objc::Class cls =
        objc::ClassBuilder<CSCardTableViewController>("CSTestSettingsPage",
                                                      CSCardTableViewController::staticClass())
            .method(
                "tableView:titleForFooterInSection:",
                +[](objc::Object*, objc::SEL, objc::Object*, long section) -> Ref<> {
                    const auto& footers = knobs().footers;
                    // A section past the end of the list gets nil, which the page turns into its
                    // padding view.
                    if (section >= static_cast<long>(footers.size())) return nullptr;
                    return NSString::make(footers[static_cast<std::size_t>(section)]);
                })
            .method(
                "rightViewForSection:",
                +[](objc::Object*, objc::SEL, long) -> Ref<> {
                    CGSize size = knobs().rightViewSize;
                    // Returns a view of exactly the chosen size, which the page then places and
                    // caps.
                    return size.width < 0 ? nullptr : UIView::make({{0, 0}, size});
                })
            .get();
    return cls;
}

// The standard store can be placed once per process; it lives in a folder removed when the process ends.
struct PreferencesFolder {
    // mkdtemp gives a fresh folder for each process; whether the standard store could be placed
    // there is kept so every test can assert it.
    PreferencesFolder() {
        char pattern[] = "/tmp/zn-settings-XXXXXX";
        path = fs::path(mkdtemp(pattern));
        placed = NSUserDefaults::setStandardLocation(path, kBundle);
    }
    // Runs when the process ends and removes the folder with the stored preferences.
    ~PreferencesFolder() { fs::remove_all(path); }
    fs::path path;
    bool placed;
};
// The folder is made on the first call and kept for the life of the process.
const PreferencesFolder& preferences() {
    static const PreferencesFolder folder;
    return folder;
}

class SettingsPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The virtual clock makes delayed work run only when a test advances time.
        dispatch::useVirtualClock();
        ASSERT_TRUE(preferences().placed);
    }

    // Builds the page from the test class, gives it its title and sections, and shows it in a
    // window; a positive width replaces the table width and reloads so the cards are rebuilt for
    // it, and the final layout makes the cells exist for lookups.
    void show(std::vector<Ref<CSSettingSection>> sections, double tableWidth = 0) {
        page_ = CSCardTableViewController::make(testPageClass());
        page_->configureAppearance("演示设置");
        page_->setSections(sections);
        window_ = uikit::testing::showInWindow(page_.get());
        if (tableWidth > 0) {
            CGRect frame = table()->frame();
            frame.size.width = tableWidth;
            table()->setFrame(frame);
            table()->reloadData();
        }
        table()->layoutIfNeeded();
    }
    UITableView* table() const { return page_->tableView().get(); }
    // Each section is one table row whose cell holds the card, found by tag; null when that cell
    // has not been made.
    Ref<UIView> card(long section) const {
        auto cell = table()->cellForRow(NSIndexPath::make(0, section).get());
        return cell ? cell->viewWithTag(Tag::card) : nullptr;
    }
    // Rows sit inside the card tagged firstRow plus their index, so row 2 has tag firstRow + 2.
    Ref<CSSettingTableViewCell> row(long section, long index) const {
        auto found = card(section);
        return found ? objc::cast<CSSettingTableViewCell>(found->viewWithTag(Tag::firstRow + index))
                     : nullptr;
    }
    // Frame of the single table row that holds a section's card.
    CGRect cardRow(long section) const { return table()->rectForRow(NSIndexPath::make(0, section).get()); }
    bool storedOnDisk(const char* key) const {
        // A new store opened on the same folder, so it sees only what has been written to disk,
        // not what sits in memory.
        return NSUserDefaults::make(preferences().path, kBundle)->boolForKey(key);
    }

    Ref<CSCardTableViewController> page_;
    Ref<UIWindow> window_;
};

// Plain items titled by their index, with no icon, action or detail.
Ref<CSSettingSection> sectionOf(std::string_view header, long count) {
    std::vector<Ref<CSSettingItem>> items;
    for (long i = 0; i < count; ++i)
        items.push_back(CSSettingItem::item("行" + std::to_string(i), "", nullptr, ""));
    // The header becomes the card title and the section key in the page text.
    return CSSettingSection::make(header, std::move(items));
}

TEST_F(SettingsPage, CardHeightIsTheChromeAndOneRowPerItem) {
    // Card height is 72 of chrome plus 46 per row: 0 rows give 72, 3 rows give 138 + 72 = 210.
    EXPECT_EQ(CSCardViewHelper::cardCellHeight(0), 72);
    EXPECT_EQ(CSCardViewHelper::cardCellHeight(3), 46 * 3 + 72);
    show({sectionOf("三行", 3)});
    EXPECT_EQ(cardRow(0).size.height, 46 * 3 + 72);
    // The card is inset 20 on each side, so its width is the table width minus 40.
    EXPECT_EQ(card(0)->frame(), (CGRect{{20, 0}, {table()->bounds().size.width - 40, 46 * 3 + 72}}));
    // Rows start 54 below the card top, one every 46, so row 2 sits at 54 + 92 = 146.
    EXPECT_EQ(row(0, 2)->frame(), (CGRect{{0, 54 + 46 * 2}, {table()->bounds().size.width - 40, 46}}));
}

TEST_F(SettingsPage, ThreeSectionsAreSeparatedByTenPointsAndNothingElse) {
    show({sectionOf("一", 1), sectionOf("二", 2), sectionOf("三", 1)});
    EXPECT_EQ(cardRow(0).origin.y, 0);
    // Only the 10-point padding lies between cards; headers and other footers add no height.
    EXPECT_DOUBLE_EQ(cardRow(1).origin.y, CGRectGetMaxY(cardRow(0)) + 10);
    EXPECT_DOUBLE_EQ(cardRow(2).origin.y, CGRectGetMaxY(cardRow(1)) + 10);
    // The content ends at the last card, with no padding left below it.
    EXPECT_DOUBLE_EQ(table()->contentSize().height, CGRectGetMaxY(cardRow(2)));
}

TEST_F(SettingsPage, EmptySectionDrawsNoCardButKeepsItsPadding) {
    show({sectionOf("一", 1), sectionOf("空", 0), sectionOf("三", 1)});
    EXPECT_EQ(table()->numberOfRowsInSection(1), 0);
    // An empty section has no row, yet its padding still counts, so the third card sits 10 + 10
    // below the first.
    EXPECT_DOUBLE_EQ(cardRow(2).origin.y, CGRectGetMaxY(cardRow(0)) + 10 + 10);
    EXPECT_EQ(zn::settings::describeSettingsPage(page_.get()),
              "page 演示设置\n  card 一\n    行0\n  card 三\n    行0\n");
}

TEST_F(SettingsPage, FooterTextGetsALabelAndEmptyTextThePaddingView) {
    // An empty string at index 0 counts as no footer text; index 1 gets a real footer.
    knobs().footers = {"", "关闭后不再提醒"};
    show({sectionOf("一", 1), sectionOf("二", 1)});
    // Finds the non-cell views whose top touches the bottom of the given card, which is where the
    // footer or padding view sits.
    auto viewsBelow = [&](long section) {
        std::vector<Ref<UIView>> found;
        for (const auto& view : table()->subviews())
            if (!objc::cast<UITableViewCell>(view) &&
                view->frame().origin.y == CGRectGetMaxY(cardRow(section)))
                found.push_back(view);
        return found;
    };
    auto padding = viewsBelow(0);
    ASSERT_EQ(padding.size(), 1u);
    // Without text the footer is only a 10-point padding view with nothing inside.
    EXPECT_EQ(padding[0]->frame().size.height, 10);
    EXPECT_TRUE(padding[0]->subviews().empty());

    auto footer = viewsBelow(1);
    ASSERT_EQ(footer.size(), 1u);
    ASSERT_EQ(footer[0]->subviews().size(), 1u);
    auto label = objc::cast<UILabel>(footer[0]->subviews()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "关闭后不再提醒");
    EXPECT_EQ(label->numberOfLines(), 0);
    // The label is inset 20 from the side and 6 from the top; the footer is at least 12 taller
    // than the label, so 6 remain below it.
    EXPECT_DOUBLE_EQ(label->frame().origin.x, 20);
    EXPECT_DOUBLE_EQ(label->frame().origin.y, 6);
    EXPECT_GE(footer[0]->frame().size.height, label->frame().size.height + 12);
    // Footer text also appears in the page text as a note line under its card.
    EXPECT_NE(zn::settings::describeSettingsPage(page_.get()).find("  note 关闭后不再提醒\n"),
              std::string::npos);
    // Cleared so later tests get no footers.
    knobs().footers.clear();
}

TEST_F(SettingsPage, IconThatNamesNothingHidesButKeepsTheTitleInPlace) {
    // One known symbol, one name that matches no image and one row with no icon name.
    show({CSSettingSection::make("图标", {CSSettingItem::item("符号", "bell.fill", nullptr, ""),
                                          CSSettingItem::item("无名", "No Such Icon", nullptr, ""),
                                          CSSettingItem::item("无图标", "", nullptr, "")})});
    EXPECT_FALSE(row(0, 0)->iconImageView()->isHidden());
    EXPECT_EQ(row(0, 0)->iconImageView()->image()->symbolName(), "bell.fill");
    // A name that matches nothing hides the image but keeps its slot, so the title stays at 52
    // like a row with an icon.
    EXPECT_TRUE(row(0, 1)->iconImageView()->isHidden());
    EXPECT_EQ(row(0, 1)->titleLabel()->frame().origin.x, row(0, 0)->titleLabel()->frame().origin.x);
    EXPECT_EQ(row(0, 1)->titleLabel()->frame().origin.x, 52);
    // Only a row with no icon name at all moves its title in to 20.
    EXPECT_EQ(row(0, 2)->titleLabel()->frame().origin.x, 20);
    EXPECT_EQ(row(0, 0)->iconImageView()->contentMode(), UIViewContentMode::scaleAspectFit);
    // The chevron carries its own symbol configuration: 14 points, semibold.
    auto chevron = row(0, 0)->chevronImageView()->image()->symbolConfiguration();
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(chevron->pointSize(), 14);
    EXPECT_EQ(chevron->weight(), UIImageSymbolWeight::semibold);
}

TEST_F(SettingsPage, TheConfigurationBlockRunsLastOnEveryConfigureAndCanAlignTheDetailRight) {
    std::vector<std::string> seen;
    // A switch item that also carries a detail, so the block can see how a switch row treats its
    // detail.
    auto item = CSSettingItem::switchItem("开关", "", nullptr, true, nullptr);
    item->setDetail("右侧");
    item->setCellConfigurationBlock([&](objc::Object* cellObject) {
        auto* cell = objc::cast<CSSettingTableViewCell>(cellObject);
        // The kind's own settings are in place by now: the switch shows and the detail is hidden.
        seen.push_back(std::string(cell->settingSwitch()->isHidden() ? "switch hidden" : "switch shown") +
                       (cell->detailLabel()->isHidden() ? ", detail hidden" : ", detail shown"));
        // The block's flag survives the next configure, so the block can set alignment for good.
        objc::send<void(bool)>(cell, "setShouldAlignRight:", true);
    });
    auto cell = CSSettingTableViewCell::make();
    objc::send<void(objc::id)>(cell, "configureWithItem:", item.get());
    EXPECT_EQ(cell->detailLabel()->textAlignment(), NSTextAlignment::right);
    // Configuring again runs the block again, after the kind's own settings, as the second entry
    // in seen shows.
    objc::send<void(objc::id)>(cell, "configureWithItem:", item.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"switch shown, detail hidden", "switch shown, detail hidden"}));
    EXPECT_EQ(cell->detailLabel()->textAlignment(), NSTextAlignment::right) << "kept across configures";

    objc::send<void(bool)>(cell, "setShouldAlignRight:", false);
    // Clearing the flag gives back natural alignment.
    EXPECT_EQ(cell->detailLabel()->textAlignment(), NSTextAlignment::natural);
}

TEST_F(SettingsPage, TheAppearanceFunctionSetsTitleViewBackgroundsAndTableSettings) {
    show({sectionOf("外观", 1)});
    auto background = UIColor::named("systemBackgroundColor");
    EXPECT_EQ(page_->title(), "演示设置");
    EXPECT_TRUE(page_->view()->backgroundColor()->isEqualToColor(background));
    EXPECT_TRUE(table()->backgroundColor()->isEqualToColor(background));
    EXPECT_EQ(objc::send<long()>(table(), "separatorStyle"), 0) << "no separators";
    auto footer = objc::send<Ref<>()>(table(), "tableFooterView");
    ASSERT_NE(objc::cast<UIView>(footer.get()), nullptr);
    EXPECT_EQ(objc::cast<UIView>(footer.get())->frame(), CGRect{}) << "an empty footer view";
    // No extra padding above section headers, so the first card starts at the table top.
    EXPECT_EQ(objc::send<double()>(table(), "sectionHeaderTopPadding"), 0);

    auto item = objc::send<Ref<>()>(page_, "navigationItem");
    EXPECT_EQ(objc::send<long()>(item, "largeTitleDisplayMode"), 2) << "never";
    auto titleView = objc::cast<UILabel>(objc::send<Ref<>()>(item, "titleView").get());
    ASSERT_NE(titleView, nullptr);
    EXPECT_EQ(titleView->text(), "演示设置");
    // The title is a custom label view: 200 by 44, bold 17-point, centred, in the label colour.
    EXPECT_EQ(titleView->frame().size, (CGSize{200, 44}));
    EXPECT_EQ(titleView->font()->pointSize(), 17);
    EXPECT_TRUE(titleView->font()->isBold());
    EXPECT_EQ(titleView->textAlignment(), NSTextAlignment::center);
    EXPECT_TRUE(titleView->textColor()->isEqualToColor(UIColor::named("labelColor")));
}

TEST_F(SettingsPage, DarkModeIsTheKeyWindowsStyle) {
    show({sectionOf("外观", 1)});
    // CSIsDarkMode follows the key window, so the test first makes sure that window is this
    // page's.
    ASSERT_EQ(UIApplication::sharedApplication()->keyWindow(), window_);
    EXPECT_FALSE(CSIsDarkMode());
    UIApplication::sharedApplication()->setInterfaceStyle(UIUserInterfaceStyle::dark);
    EXPECT_TRUE(CSIsDarkMode());
    UIApplication::sharedApplication()->setInterfaceStyle(UIUserInterfaceStyle::light);
    EXPECT_FALSE(CSIsDarkMode());
}

// A page that rebuilds itself from its switch's callback releases the row, the item and the block that is
// running; the asan preset shows that none of them is touched after it went.
TEST_F(SettingsPage, APageRebuildingFromItsSwitchFinishesTheFlipSafely) {
    int rebuilds = 0;
    // build captures itself by reference so the switch callback can build a fresh section while it
    // is running.
    std::function<Ref<CSSettingSection>()> build = [&] {
        auto item = CSSettingItem::switchItem(
            "自动重建", "", nullptr, NSUserDefaults::standardUserDefaults()->boolForKey(kSwitchKey),
            [&](bool on) {
                NSUserDefaults::standardUserDefaults()->setBool(on, kSwitchKey);
                ++rebuilds;
                // The callback replaces the sections and reloads while the old row's switch is
                // still inside its own action.
                page_->setSections({build()});
                table()->reloadData();
                table()->layoutIfNeeded();
            });
        return CSSettingSection::make("重建", {item});
    };
    // The standard store lives on between tests in this process, so the key is reset before
    // building.
    NSUserDefaults::standardUserDefaults()->setBool(false, kSwitchKey);
    show({build()});
    // A weak reference to the row that will be flipped, to check it is freed by the rebuild.
    objc::WeakRef<objc::Object> firstRow(row(0, 0).get());

    uikit::testing::tap(row(0, 0)->settingSwitch());
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(firstRow.lock(), nullptr) << "the flipped row went with the old page";
    // The rebuilt item reads the stored value, so the new switch shows on.
    EXPECT_TRUE(row(0, 0)->settingSwitch()->isOn()) << "the rebuilt page shows the new state";
    EXPECT_TRUE(storedOnDisk(kSwitchKey));
}

TEST_F(SettingsPage, FlippingASwitchStoresRunsTheCallbackOnceAndSaves) {
    std::vector<bool> heard;
    auto item = CSSettingItem::switchItem("新消息提醒", "bell", nullptr, false, [&](bool on) {
        heard.push_back(on);
        NSUserDefaults::standardUserDefaults()->setBool(on, kSwitchKey);
    });
    show({CSSettingSection::make("通知", {item})});
    ASSERT_FALSE(storedOnDisk(kSwitchKey));

    uikit::testing::tap(row(0, 0)->settingSwitch());
    // The flip also updates the item's own value, not just the switch.
    EXPECT_TRUE(item->switchValue());
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(storedOnDisk(kSwitchKey)) << "the callback's write reaches the disk";
    // A switch row keeps its detail hidden after the flip.
    EXPECT_TRUE(row(0, 0)->detailLabel()->isHidden());
}

TEST_F(SettingsPage, TappingASwitchRowElsewhereRunsOnlyTheAction) {
    std::vector<bool> heard;
    int actions = 0;
    auto item =
        CSSettingItem::switchItem("新消息提醒", "bell", nullptr, true, [&](bool on) { heard.push_back(on); });
    item->setActionBlock([&] { ++actions; });
    auto plain = CSSettingItem::actionItem("更多", "gear", nullptr, [&] { actions += 10; });
    show({CSSettingSection::make("通知", {item, plain})});

    // Tapping the title goes to the row's recogniser, which runs only the action block; the switch
    // and its value stay as they were.
    uikit::testing::tap(row(0, 0)->titleLabel());
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(item->switchValue());
    EXPECT_TRUE(row(0, 0)->settingSwitch()->isOn());
    // The plain row adds 10, so the total 11 shows each action ran once.
    uikit::testing::tap(row(0, 1));
    EXPECT_EQ(actions, 11);

    uikit::testing::tap(row(0, 0)->settingSwitch());  // the switch's own tap beats the row's recogniser
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(actions, 11);
}

TEST_F(SettingsPage, CardColoursFollowTheAppearanceAndTheShadowFollowsOnDisplay) {
    show({sectionOf("外观", 1)});
    auto light = card(0);
    // In light style the card is white at 0.95 alpha with a soft shadow of opacity 0.15, offset 2
    // and radius 8.
    EXPECT_EQ(light->backgroundColor()->rgba(), (RGBAColor{1, 1, 1, 0.95}));
    EXPECT_FLOAT_EQ(light->layer()->shadowOpacity(), 0.15f);
    EXPECT_EQ(light->layer()->shadowOffset(), (CGSize{0, 2}));
    EXPECT_EQ(light->layer()->shadowRadius(), 8);
    auto title = objc::cast<UILabel>(light->viewWithTag(Tag::title));
    EXPECT_EQ(title->textColor()->rgba(), (RGBAColor{0, 0, 0, 1}));

    UIApplication::sharedApplication()->setInterfaceStyle(UIUserInterfaceStyle::dark);
    // Colours are dynamic and change at once, but the shadow opacity is set only when the cell is
    // built, so it needs the reload to become 0.4.
    EXPECT_EQ(light->backgroundColor()->rgba(), (RGBAColor{0.15, 0.15, 0.15, 0.95})) << "at once";
    EXPECT_EQ(title->textColor()->rgba(), (RGBAColor{1, 1, 1, 1}));
    table()->reloadData();
    table()->layoutIfNeeded();
    EXPECT_FLOAT_EQ(card(0)->layer()->shadowOpacity(), 0.4f);
    // Puts the shared app style back to light for later tests.
    UIApplication::sharedApplication()->setInterfaceStyle(UIUserInterfaceStyle::light);
}

TEST_F(SettingsPage, RightViewIsPlacedSizedAndCappedEvenOnANarrowTable) {
    struct Case {
        const char* name;
        double tableWidth;
        CGSize given;
        CGRect expected;
        double titleWidth;
    };
    // Card width W is the table width minus 40: 350 for 390. The right view ends 20 from the
    // card's right edge and its centre stays at y 32; the title width is the view's x minus 32.
    // Case two: 350 - 140 = 210 wide at x 120, title 88. Case three: W is 110, the cap clamps to
    // 0, x is 90, title 58.
    const std::vector<Case> cases = {
        {"0 x 0 stands in as 30 x 24", 390, {0, 0}, {{300, 20}, {30, 24}}, 268},
        {"over-wide is narrowed to W - 140", 390, {400, 30}, {{120, 17}, {210, 30}}, 88},
        {"narrow table: the cap is 0, not negative", 150, {50, 20}, {{90, 22}, {0, 20}}, 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        knobs().rightViewSize = c.given;
        show({sectionOf("标题", 1)}, c.tableWidth);
        auto rightView = card(0)->viewWithTag(Tag::rightView);
        ASSERT_NE(rightView, nullptr);
        EXPECT_EQ(rightView->frame(), c.expected);
        EXPECT_EQ(card(0)->viewWithTag(Tag::title)->frame().size.width, c.titleWidth);
    }
    // Back to no right view for later tests.
    knobs().rightViewSize = {-1, -1};
}

TEST_F(SettingsPage, CardPartsCarryTheirTagsAndRowsTheirTapRecognisers) {
    // An empty header still makes a title label, which shows empty text.
    show({CSSettingSection::make("", {CSSettingItem::item("一", "", nullptr, "")})});
    for (long tag : {Tag::card, Tag::blur, Tag::container, Tag::title, Tag::firstRow})
        EXPECT_NE(card(0)->viewWithTag(tag), nullptr) << tag;
    EXPECT_EQ(objc::cast<UILabel>(card(0)->viewWithTag(Tag::title))->text(), "");
    auto firstRow = row(0, 0);
    ASSERT_EQ(firstRow->gestureRecognizers().size(), 1u);
    // The row's recogniser does not cancel touches, so a switch inside the row still gets its own
    // tap.
    EXPECT_FALSE(firstRow->gestureRecognizers()[0]->cancelsTouchesInView());
    // Row and recogniser lead to the same item, which is how a tap finds its item.
    EXPECT_EQ(CSCardViewHelper::itemOf(firstRow.get()),
              CSCardViewHelper::itemOf(firstRow->gestureRecognizers()[0].get()));

    // With every argument null the card falls back to a default title and a 375-point width, so it
    // is 335 wide and 72 high with no rows.
    auto untitled = CSCardViewHelper::cardCell(nullptr, nullptr, nullptr, nullptr, nullptr);
    auto untitledCard = untitled->viewWithTag(Tag::card);
    EXPECT_EQ(untitledCard->frame(), (CGRect{{20, 0}, {335, 72}}));
    EXPECT_EQ(objc::cast<UILabel>(untitledCard->viewWithTag(Tag::title))->text(), "功能面板");
}

TEST_F(SettingsPage, PageTextReadsLikeTheScreen) {
    auto input = CSSettingItem::inputItem("昵称", "person", nullptr, "小明", "输入昵称");
    show({CSSettingSection::make("基本", {CSSettingItem::switchItem("提醒", "bell", nullptr, true, {}), input,
                                          CSSettingItem::item("版本", "", nullptr, "1.0")})});
    // Icons appear in parentheses, a switch as its state, an input item as its value and a
    // chevron, and a plain item as title and detail separated by two spaces.
    EXPECT_EQ(zn::settings::describeSettingsPage(page_.get()),
              "page 演示设置\n"
              "  card 基本\n"
              "    (bell) 提醒  [on]\n"
              "    (person) 昵称  小明  >\n"
              "    版本  1.0\n");
}

}  // namespace
