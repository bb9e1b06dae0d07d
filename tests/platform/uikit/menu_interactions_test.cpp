#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/uikit/alert_controller.h"
#include "platform/uikit/menu_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_pickers.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// A view that answers one edit-menu action.
class Target : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<Target> make() { return objc::cast<Target>(UIView::make({}, staticClass())); }
};

void copyLink(objc::Object*, objc::SEL, objc::Object* sender) {
    journal().push_back(std::string("copyLink from ") +
                        (sender == UIMenuController::sharedMenuController() ? "menu" : "?"));
}
objc::Class Target::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<Target>("MenuTarget", UIView::staticClass()).method("copyLink:", copyLink).get();
    return cls;
}

class EditMenu : public testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        target->addSubview(label);
        menu->setMenuItems(NSArray::make({UIMenuItem::make("Copy Link", objc::sel("copyLink:")),
                                          UIMenuItem::make("Report", objc::sel("report:"))}));
    }
    void TearDown() override { menu->hideMenu(); }
    UIMenuController* menu = UIMenuController::sharedMenuController();
    objc::Ref<Target> target = Target::make();
    objc::Ref<UIView> label = UIView::make();
};

TEST_F(EditMenu, AChosenItemHidesTheMenuAndReachesTheFirstResponderThatAnswers) {
    menu->showMenu(label, {{1, 2}, {30, 10}});
    EXPECT_TRUE(menu->isMenuVisible());
    EXPECT_EQ(menu->targetView(), label);
    EXPECT_EQ(menu->targetRect(), (CGRect{{1, 2}, {30, 10}}));
    EXPECT_TRUE(drive::chooseMenuItem("Copy Link"));
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_THAT(journal(), ElementsAre("copyLink from menu"));

    menu->showMenu(label, {});
    EXPECT_FALSE(drive::chooseMenuItem("Report")) << "no responder answers report:";
    EXPECT_FALSE(menu->isMenuVisible());
}

TEST_F(EditMenu, ChoosingFromAHiddenMenuOrAnUnknownItemIsRefused) {
    EXPECT_THROW(drive::chooseMenuItem("Copy Link"), std::logic_error);
    menu->showMenu(label, {});
    EXPECT_THROW(drive::chooseMenuItem("Paste"), std::logic_error);
    EXPECT_TRUE(menu->isMenuVisible());
    EXPECT_THAT(journal(), ElementsAre());
    EXPECT_THROW(menu->showMenu(nullptr, {}), objc::Exception);
}

TEST(Popovers, AnActionSheetKeepsItsAnchorAndAnAlertHasNone) {
    EXPECT_FALSE(UIAlertController::make("A", "")->popoverPresentationController());
    auto sheet = UIAlertController::make("S", "", UIAlertControllerStyle::actionSheet);
    auto popover = sheet->popoverPresentationController();
    ASSERT_TRUE(popover);
    auto anchor = UIView::make();
    popover->setSourceView(anchor);
    popover->setSourceRect({{5, 5}, {20, 20}});
    EXPECT_EQ(sheet->popoverPresentationController()->sourceView(), anchor);
    EXPECT_EQ(popover->sourceRect(), (CGRect{{5, 5}, {20, 20}}));
    anchor = nullptr;
    EXPECT_FALSE(popover->sourceView()) << "the anchor is not kept alive by the popover";
}

}  // namespace
