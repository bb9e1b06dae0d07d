#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/uikit/application.h"
#include "platform/uikit/bar_item_views.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"
#include "platform/uikit/toolbar.h"
#include "platform/uikit/view_tree.h"
#include "recorders.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Notes "pressed" for `pressed` and "tapped <title>" for `tapped:`, from the item that sent it.
class Taps : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<Taps>("BarTaps", objc::rootClass())
                                           .method("pressed", pressed)
                                           .method("tapped:", tapped)
                                           .get();
        return cls;
    }
    static objc::Ref<Taps> make() { return objc::cast<Taps>(staticClass()->createInstance()); }

private:
    static void pressed(objc::Object*, objc::SEL) { journal().push_back("pressed"); }
    static void tapped(objc::Object*, objc::SEL, objc::Object* sender) {
        auto item = objc::cast<UIBarButtonItem>(sender);
        journal().push_back("tapped " + (item ? item->displayedTitle() : std::string("by nothing")));
    }
};

std::vector<std::string> titlesOf(const std::vector<objc::Ref<UIBarButtonItem>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->displayedTitle());
    return out;
}

class Bars : public testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    objc::Ref<Taps> target = Taps::make();
};

TEST_F(Bars, ItemsReadBackThroughTheRuntimeAndSendTheirActionWithThemselvesAsSender) {
    struct Case {
        objc::Ref<UIBarButtonItem> item;
        std::string displayed;
    };
    auto image = UIImage::make(CGSize{20, 20});
    auto custom = UIView::make({{0, 0}, {30, 30}});
    const std::vector<Case> cases = {
        {UIBarButtonItem::make("Edit", target, objc::sel("tapped:"), UIBarButtonItemStyle::done), "Edit"},
        {UIBarButtonItem::make(UIBarButtonSystemItem::done, target, objc::sel("tapped:")), "Done"},
        {UIBarButtonItem::make(UIBarButtonSystemItem::trash, target, objc::sel("tapped:")), "Delete"},
        {UIBarButtonItem::make(UIBarButtonSystemItem::flexibleSpace), ""},
        {UIBarButtonItem::make(image.get(), target, objc::sel("pressed")), ""},
        {UIBarButtonItem::make(custom.get()), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayed);
        EXPECT_EQ(c.item->displayedTitle(), c.displayed);
        c.item->sendAction();
    }
    EXPECT_THAT(journal(), ElementsAre("tapped Edit", "tapped Done", "tapped Delete", "pressed"));
    EXPECT_EQ(cases[0].item->style(), UIBarButtonItemStyle::done);
    EXPECT_EQ(objc::send<objc::Ref<>>(cases[0].item.get(), "target"), target);
    EXPECT_EQ(cases[4].item->image(), image);
    EXPECT_EQ(cases[5].item->customView(), custom);
    EXPECT_EQ(cases[2].item->systemItem(), UIBarButtonSystemItem::trash);
    EXPECT_FALSE(cases[0].item->systemItem());
    EXPECT_THROW(objc::send<objc::Ref<>(long, objc::id, objc::SEL)>(
                     UIBarButtonItem::staticClass()->createInstance().get(),
                     "initWithBarButtonSystemItem:target:action:", 99L, nullptr, nullptr),
                 objc::Exception);
}

TEST_F(Bars, ANavigationItemFallsBackOnItsControllersTitleAndKeepsItsSides) {
    auto controller = UIViewController::make();
    controller->setTitle("Inbox");
    auto item = controller->navigationItem();
    EXPECT_EQ(controller->navigationItem(), item) << "made once";
    EXPECT_EQ(item->title(), "Inbox");
    item->setTitle("Mail");
    EXPECT_EQ(item->title(), "Mail");
    objc::send<void>(item.get(), "setLargeTitleDisplayMode:", 2L);
    EXPECT_EQ(item->largeTitleDisplayMode(), UINavigationItemLargeTitleDisplayMode::never);

    auto add = UIBarButtonItem::make(UIBarButtonSystemItem::add), edit = UIBarButtonItem::make("Edit");
    item->setRightBarButtonItems({add, edit});
    EXPECT_EQ(item->rightBarButtonItem(), add);
    item->setRightBarButtonItem(edit);
    EXPECT_THAT(titlesOf(item->rightBarButtonItems()), ElementsAre("Edit"));
    objc::send<void(objc::id, bool)>(item.get(), "setLeftBarButtonItem:animated:", add.get(), true);
    EXPECT_THAT(titlesOf(item->leftBarButtonItems()), ElementsAre("Add"));
    item->setLeftBarButtonItem(nullptr);
    EXPECT_TRUE(item->leftBarButtonItems().empty());
}

struct BackCase {
    const char* name;
    std::function<void(UINavigationItem& below, UINavigationItem& top)> configure;
    std::string back;
};

TEST_F(Bars, TheBackButtonIsMadeFromTheItemBelow) {
    const std::vector<BackCase> cases = {
        {"its title", [](UINavigationItem&, UINavigationItem&) {}, "Inbox"},
        {"its back title",
         [](UINavigationItem& below, UINavigationItem&) { below.setBackButtonTitle("Mail"); }, "Mail"},
        {"its back item",
         [](UINavigationItem& below, UINavigationItem&) {
             below.setBackButtonTitle("Mail");
             below.setBackBarButtonItem(UIBarButtonItem::make("Up"));
         },
         "Up"},
        {"no title", [](UINavigationItem& below, UINavigationItem&) { below.setTitle(""); }, "Back"},
        {"hidden by the top",
         [](UINavigationItem&, UINavigationItem& top) { top.setHidesBackButton(true, true); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = UINavigationBar::make();
        auto below = UINavigationItem::make("Inbox"), top = UINavigationItem::make("Message");
        bar->setItems({below, top});
        c.configure(*below, *top);
        EXPECT_EQ(bar->backButtonTitle(), c.back);
    }
    auto bar = UINavigationBar::make();
    bar->push(UINavigationItem::make("Only"));
    EXPECT_EQ(bar->backButtonTitle(), "") << "nothing to go back to";
    EXPECT_EQ(bar->pop()->title(), "Only");
    EXPECT_FALSE(bar->topItem());
}

class NavigationBars : public Bars {
protected:
    void SetUp() override {
        Bars::SetUp();
        inbox = UIViewController::make();
        inbox->setTitle("Inbox");
        message = UIViewController::make();
        message->setTitle("Message");
        navigation = UINavigationController::make(inbox);
        window = drive::showInWindow(navigation);
        navigation->push(message, false);
    }
    objc::Ref<UIViewController> inbox, message;
    objc::Ref<UINavigationController> navigation;
    objc::Ref<UIWindow> window;
};

TEST_F(NavigationBars, TheBarShowsTheStacksItemsAndCannotBeChangedDirectly) {
    auto bar = navigation->navigationBar();
    EXPECT_EQ(bar->items().size(), 2u);
    EXPECT_EQ(bar->topItem(), message->navigationItem());
    EXPECT_EQ(bar->backItem(), inbox->navigationItem());
    EXPECT_EQ(bar->backButtonTitle(), "Inbox");
    EXPECT_THROW(bar->push(UINavigationItem::make("Stray")), objc::Exception);
    EXPECT_THROW(bar->pop(), objc::Exception);
    EXPECT_EQ(bar->items().size(), 2u);
    navigation->pop(false);
    EXPECT_EQ(bar->topItem(), inbox->navigationItem());
}

TEST_F(NavigationBars, TappingByTitleReachesBarItemsTheBackButtonAndTheToolbarWhenItShows) {
    message->navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::make(UIBarButtonSystemItem::compose, target, objc::sel("tapped:")),
         UIBarButtonItem::make("Forward", target, objc::sel("pressed"))});
    message->setToolbarItems({UIBarButtonItem::make("Archive", target, objc::sel("tapped:"))});
    drive::tapBarButton("Compose");
    drive::tapBarButton("Forward");
    EXPECT_THROW(drive::tapBarButton("Archive"), std::logic_error) << "the toolbar starts hidden";
    navigation->setToolbarHidden(false, true);
    EXPECT_THAT(titlesOf(navigation->toolbar()->items()), ElementsAre("Archive"));
    drive::tapBarButton("Archive");
    EXPECT_THAT(journal(), ElementsAre("tapped Compose", "pressed", "tapped Archive"));

    message->navigationItem()->rightBarButtonItem()->setEnabled(false);
    try {
        drive::tapBarButton("Compose");
        ADD_FAILURE() << "a disabled button cannot be tapped";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("showing: Inbox, Compose, Forward, Archive"));
    }
    drive::tapBarButton("Inbox");
    EXPECT_EQ(navigation->topViewController(), inbox);
    EXPECT_TRUE(navigation->toolbar()->items().empty()) << "the toolbar follows the top screen";
    EXPECT_THROW(navigation->toolbar()->setItems({}), objc::Exception);
}

TEST_F(NavigationBars, LeftItemsTakeTheBackButtonsPlaceAndAHiddenBarOffersNothing) {
    message->navigationItem()->setLeftBarButtonItem(
        UIBarButtonItem::make(UIBarButtonSystemItem::cancel, target, objc::sel("tapped:")));
    EXPECT_THROW(drive::tapBarButton("Inbox"), std::logic_error);
    drive::tapBarButton("Cancel");
    EXPECT_THAT(journal(), ElementsAre("tapped Cancel"));
    navigation->setNavigationBarHidden(true);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_THROW(drive::tapBarButton("Cancel"), std::logic_error);
    EXPECT_EQ(navigation->topViewController(), message);
}

TEST(Toolbars, AStandaloneToolbarKeepsTheItemsItIsGiven) {
    auto toolbar = UIToolbar::make();
    toolbar->setItems({UIBarButtonItem::make("One"),
                       UIBarButtonItem::make(UIBarButtonSystemItem::flexibleSpace),
                       UIBarButtonItem::make("Two")});
    EXPECT_THAT(titlesOf(toolbar->items()), ElementsAre("One", "", "Two"));
    EXPECT_EQ(toolbar->frame().size.height, UIToolbar::kHeight);
}

// The button view a bar shows reading `title`, nil when none.
objc::Ref<UIBarItemButton> buttonReading(const UIView& bar, std::string_view title) {
    for (const auto& view : bar.subviews())
        if (auto button = objc::cast<UIBarItemButton>(view); button && button->currentTitle() == title) return button;
    return nullptr;
}

std::size_t indexIn(const UIView& parent, const UIView* child) {
    const auto& all = parent.subviews();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), objc::Ref<UIView>(const_cast<UIView*>(child))) -
                                    all.begin());
}

TEST_F(NavigationBars, TheBarsSitInTheControllersViewInFrontOfTheScreenBetweenTheSafeAreaEdges) {
    struct Case {
        const char* name;
        bool barHidden, toolbarHidden;
        UIEdgeInsets additional, screenInsets;
    };
    // The window keeps 47 on top and 34 below; each bar that shows covers 44 more.
    const std::vector<Case> cases = {
        {"the bar only", false, true, {}, {91, 0, 34, 0}},
        {"both bars", false, false, {}, {91, 0, 78, 0}},
        {"the toolbar only", true, false, {}, {47, 0, 78, 0}},
        {"neither", true, true, {}, {47, 0, 34, 0}},
        {"both, and room the screen keeps", false, false, {10, 5, 0, 0}, {101, 5, 78, 0}},
    };
    auto container = navigation->view();
    auto bar = navigation->navigationBar();
    auto toolbar = navigation->toolbar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        navigation->setNavigationBarHidden(c.barHidden);
        navigation->setToolbarHidden(c.toolbarHidden);
        message->setAdditionalSafeAreaInsets(c.additional);
        window->layoutIfNeeded();
        EXPECT_EQ(bar->superview(), container);
        EXPECT_EQ(bar->isHidden(), c.barHidden);
        EXPECT_EQ(bar->frame(), (CGRect{{0, 47}, {390, UINavigationBar::kHeight}}));
        EXPECT_EQ(toolbar->superview() == container, !c.toolbarHidden);
        if (!c.toolbarHidden) {
            EXPECT_EQ(toolbar->frame(), (CGRect{{0, 844 - 34 - UIToolbar::kHeight}, {390, UIToolbar::kHeight}}));
            EXPECT_GT(indexIn(*container, toolbar), indexIn(*container, message->view()));
        }
        EXPECT_GT(indexIn(*container, bar), indexIn(*container, message->view())) << "in front of the screen";
        EXPECT_EQ(message->view()->frame(), container->bounds()) << "the screen still fills the controller's view";
        EXPECT_EQ(message->view()->safeAreaInsets(), c.screenInsets);
        EXPECT_EQ(container->safeAreaInsets(), (UIEdgeInsets{47, 0, 34, 0})) << "the bars cover only the screen";
    }
    EXPECT_EQ(message->additionalSafeAreaInsets(), (UIEdgeInsets{10, 5, 0, 0}));

    // A view laid out in the screen's safe area sits between the bars; one reaching past the screen keeps
    // the window's measure.
    auto honouring = UIView::make(UIEdgeInsetsInsetRect(message->view()->bounds(), message->view()->safeAreaInsets()));
    auto reaching = UIView::make({{0, -100}, {390, 200}});
    message->view()->addSubview(honouring);
    message->view()->addSubview(reaching);
    EXPECT_EQ(honouring->frame(), (CGRect{{5, 101}, {385, 766 - 101}}));
    EXPECT_EQ(honouring->safeAreaInsets(), (UIEdgeInsets{}));
    EXPECT_EQ(reaching->safeAreaInsets(), (UIEdgeInsets{201, 5, 0, 0}));
}

TEST_F(NavigationBars, TheBarLaysOutTheBackButtonLeftItemsTitleAndRightItems) {
    auto titleView = UIView::make({{0, 0}, {120, 30}});
    message->navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::make("Send", target, objc::sel("pressed")),
         UIBarButtonItem::make(UIBarButtonSystemItem::add, target, objc::sel("pressed"))});
    window->layoutIfNeeded();
    auto bar = navigation->navigationBar();
    bar->layoutIfNeeded();  // the first pass added the bar's subviews, which asks for one more
    EXPECT_FALSE(bar->needsLayout()) << "a pass that changes nothing asks for no other";
    auto back = buttonReading(*bar, "Inbox"), send = buttonReading(*bar, "Send"), add = buttonReading(*bar, "Add");
    ASSERT_TRUE(back && send && add);
    EXPECT_EQ(back->frame().origin, (CGPoint{UINavigationBar::kMargin, 0}));
    EXPECT_EQ(CGRectGetMaxX(send->frame()), 390 - UINavigationBar::kMargin) << "the first right item is outermost";
    EXPECT_EQ(CGRectGetMaxX(add->frame()), CGRectGetMinX(send->frame()));
    auto title = objc::cast<UILabel>(bar->subviews()[1]);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Message");
    EXPECT_EQ(CGRectGetMidX(title->frame()), 195);

    message->navigationItem()->setTitleView(titleView);
    message->navigationItem()->setLeftBarButtonItem(UIBarButtonItem::make("Close"));
    message->navigationItem()->setRightBarButtonItems({});
    window->layoutIfNeeded();
    EXPECT_FALSE(buttonReading(*bar, "Inbox")) << "the left item takes the back button's place";
    EXPECT_FALSE(send->superview());
    EXPECT_EQ(buttonReading(*bar, "Close")->frame().origin.x, UINavigationBar::kMargin);
    EXPECT_EQ(titleView->superview(), bar);
    EXPECT_EQ(titleView->frame(), (CGRect{{135, 7}, {120, 30}}));
    EXPECT_FALSE(title->superview());

    EXPECT_THAT(uikit::describeViewTree(window), HasSubstr("    UINavigationBar {0,47,390,44}\n"
                                                           "      UIBarItemButton {8,0,"));
    EXPECT_THAT(uikit::describeViewTree(bar), HasSubstr("\"Close\""));
}

TEST_F(NavigationBars, ATouchOnAButtonViewSendsItsItemsActionAndTheBackButtonGoesBack) {
    auto forward = UIBarButtonItem::make("Forward", target, objc::sel("tapped:"));
    message->navigationItem()->setRightBarButtonItem(forward);
    window->layoutIfNeeded();
    auto bar = navigation->navigationBar();
    auto button = buttonReading(*bar, "Forward");
    ASSERT_TRUE(button);
    EXPECT_EQ(window->hitTest(drive::centerInWindow(button)), button) << "the bar is in front of the screen";
    EXPECT_EQ(forward->view(), button);
    drive::tap(button);
    EXPECT_THAT(journal(), ElementsAre("tapped Forward"));

    forward->setEnabled(false);
    window->layoutIfNeeded();
    EXPECT_FALSE(button->isEnabled()) << "the same button, brought up to date";
    drive::tap(button);
    EXPECT_THAT(journal(), ElementsAre("tapped Forward")) << "a disabled item does nothing";
    EXPECT_THROW(drive::tapBarButton("Forward"), std::logic_error);

    drive::tap(buttonReading(*bar, "Inbox"));
    EXPECT_EQ(navigation->topViewController(), inbox);
    window->layoutIfNeeded();
    EXPECT_FALSE(buttonReading(*bar, "Inbox")) << "the root screen has nothing to go back to";
    EXPECT_FALSE(button->superview());
}

// Controllers and a view that note "<name> compose: from <sender's class>" when the action reaches them.
void compose(objc::Object* self, objc::SEL, objc::Object* sender) {
    auto* controller = objc::cast<UIViewController>(self);
    journal().push_back((controller ? controller->title() : std::string(objc::className(self))) +
                        " compose: from " + std::string(objc::className(sender)));
}
bool yes(objc::Object*, objc::SEL) { return true; }

objc::Class composingNavigation() {
    static const objc::Class cls =
        objc::ClassBuilder<UINavigationController>("ComposingNavigation", UINavigationController::staticClass())
            .method("compose:", compose)
            .get();
    return cls;
}
objc::Class composingScreen() {
    static const objc::Class cls =
        objc::ClassBuilder<UIViewController>("ComposingScreen", UIViewController::staticClass())
            .method("compose:", compose)
            .get();
    return cls;
}
objc::Class focusableView() {
    static const objc::Class cls = objc::ClassBuilder<UIView>("FocusableBarTestView", UIView::staticClass())
                                       .method("canBecomeFirstResponder", yes)
                                       .get();
    return cls;
}

class NilTargets : public Bars {
protected:
    void TearDown() override {
        if (auto focused = uikit::firstResponder()) focused->resignFirstResponder();
    }
};

TEST_F(NilTargets, AnItemWithoutATargetReachesTheFirstResponderElseTheChainFromItsButton) {
    struct Case {
        const char* name;
        bool navigationAnswers, screenAnswers, focusInScreen;
        std::vector<std::string> reached;
    };
    const std::vector<Case> cases = {
        {"up from the button to the navigation controller", true, false, false, {"Stack compose: from UIBarButtonItem"}},
        {"the first responder's chain first", true, true, true, {"Screen compose: from UIBarButtonItem"}},
        {"the screen is not up the bar's chain", false, true, false, {}},
        {"nobody answers", false, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        auto screen = UIViewController::make(c.screenAnswers ? composingScreen() : UIViewController::staticClass());
        screen->setTitle("Screen");
        auto stack = UINavigationController::make(
            screen, c.navigationAnswers ? composingNavigation() : UINavigationController::staticClass());
        stack->setTitle("Stack");
        auto shown = drive::showInWindow(stack);
        auto focus = UIView::make({{0, 200}, {100, 40}}, focusableView());
        screen->view()->addSubview(focus);
        if (c.focusInScreen) {
            ASSERT_TRUE(focus->becomeFirstResponder());
        }
        auto item = UIBarButtonItem::make("Compose", nullptr, objc::sel("compose:"));
        screen->navigationItem()->setRightBarButtonItem(item);
        drive::tapBarButton("Compose");
        EXPECT_EQ(journal(), c.reached);
        EXPECT_EQ(item->sendAction(), !c.reached.empty()) << "whether someone took it";
        focus->resignFirstResponder();
    }
}

TEST_F(NilTargets, TheApplicationSendsToAGivenTargetWithTheSenderAndEventItsColonsAsk) {
    auto item = UIBarButtonItem::make("Reply");
    auto app = UIApplication::sharedApplication();
    EXPECT_TRUE(app->sendAction(objc::sel("tapped:"), target, item));
    EXPECT_TRUE(app->sendAction(objc::sel("pressed"), target, item));
    EXPECT_FALSE(app->sendAction(objc::sel("tapped:"), nullptr, item)) << "an item on no bar has no chain";
    EXPECT_FALSE(app->sendAction(nullptr, target, item));
    EXPECT_THAT(journal(), ElementsAre("tapped Reply", "pressed"));
}

TEST_F(Bars, TheEditButtonTogglesEditingOfTheControllerAndItsTable) {
    auto list = UITableViewController::make();
    auto navigation = UINavigationController::make(list);
    auto window = drive::showInWindow(navigation);
    auto edit = list->editButtonItem();
    EXPECT_EQ(list->editButtonItem(), edit) << "one per controller";
    list->navigationItem()->setRightBarButtonItem(edit);

    struct Step {
        const char* tap;
        bool editing;
        const char* reads;
        UIBarButtonItemStyle style;
    };
    for (const auto& step : {Step{"Edit", true, "Done", UIBarButtonItemStyle::done},
                             Step{"Done", false, "Edit", UIBarButtonItemStyle::plain}}) {
        SCOPED_TRACE(step.tap);
        drive::tapBarButton(step.tap);
        EXPECT_EQ(list->isEditing(), step.editing);
        EXPECT_EQ(list->tableView()->isEditing(), step.editing);
        EXPECT_EQ(edit->title(), step.reads);
        EXPECT_EQ(edit->style(), step.style);
        window->layoutIfNeeded();
        EXPECT_TRUE(buttonReading(*navigation->navigationBar(), step.reads));
    }
    list->setEditing(true);
    EXPECT_EQ(edit->title(), "Done") << "editing set in code shows too";
    EXPECT_TRUE(list->tableView()->isEditing());
}

TEST(Toolbars, FlexibleSpacesShareTheFreeWidthAndFixedSpacesKeepTheirs) {
    // Two custom views 50 wide in a toolbar 390 wide with 8 at each edge: 274 to share.
    auto fixed = [](double width) {
        auto space = UIBarButtonItem::make(UIBarButtonSystemItem::fixedSpace);
        space->setWidth(width);
        return space;
    };
    auto flexible = [] { return UIBarButtonItem::make(UIBarButtonSystemItem::flexibleSpace); };
    struct Case {
        const char* name;
        std::function<std::vector<objc::Ref<UIBarButtonItem>>(UIBarButtonItem* a, UIBarButtonItem* b)> items;
        double ax, bx;
    };
    const std::vector<Case> cases = {
        {"packed from the leading edge", [](auto* a, auto* b) { return std::vector<objc::Ref<UIBarButtonItem>>{a, b}; },
         8, 58},
        {"a fixed space between", [&](auto* a, auto* b) { return std::vector<objc::Ref<UIBarButtonItem>>{a, fixed(20), b}; },
         8, 78},
        {"pushed to both ends",
         [&](auto* a, auto* b) { return std::vector<objc::Ref<UIBarButtonItem>>{a, flexible(), b}; }, 8, 332},
        {"two spaces share equally",
         [&](auto* a, auto* b) { return std::vector<objc::Ref<UIBarButtonItem>>{flexible(), a, flexible(), b}; },
         145, 332},
        {"fixed room comes first",
         [&](auto* a, auto* b) { return std::vector<objc::Ref<UIBarButtonItem>>{flexible(), a, fixed(30), b}; },
         252, 332},
        {"no room left to share",
         [&](auto* a, auto* b) { return std::vector<objc::Ref<UIBarButtonItem>>{a, fixed(300), flexible(), b}; },
         8, 358},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = UIView::make({{0, 0}, {50, 30}}), b = UIView::make({{0, 0}, {50, 30}});
        auto toolbar = UIToolbar::make();
        toolbar->setItems(c.items(UIBarButtonItem::make(a.get()), UIBarButtonItem::make(b.get())));
        toolbar->layoutIfNeeded();
        EXPECT_EQ(a->superview(), toolbar) << "a custom view shows itself";
        EXPECT_EQ(a->frame(), (CGRect{{c.ax, 7}, {50, 30}}));
        EXPECT_EQ(b->frame().origin.x, c.bx);
    }

    auto toolbar = UIToolbar::make();
    toolbar->setItems({UIBarButtonItem::make("Archive"), flexible(), UIBarButtonItem::make(UIBarButtonSystemItem::trash)});
    toolbar->layoutIfNeeded();
    auto archive = buttonReading(*toolbar, "Archive"), trash = buttonReading(*toolbar, "Delete");
    ASSERT_TRUE(archive && trash);
    EXPECT_EQ(archive->frame().origin.x, UIToolbar::kMargin);
    EXPECT_EQ(CGRectGetMaxX(trash->frame()), 390 - UIToolbar::kMargin);
    EXPECT_GE(archive->frame().size.width, UIBarItemButton::kMinimumWidth);
    toolbar->setItems({});
    toolbar->layoutIfNeeded();
    EXPECT_THAT(toolbar->subviews(), IsEmpty());
}

}  // namespace
