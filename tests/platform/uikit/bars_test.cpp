#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"
#include "platform/uikit/toolbar.h"
#include "recorders.h"

using testing::ElementsAre;
using testing::HasSubstr;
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

}  // namespace
