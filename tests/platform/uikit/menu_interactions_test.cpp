#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/uikit/alert_controller.h"
#include "platform/uikit/drop_interaction.h"
#include "platform/uikit/menu_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_pickers.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// A view that answers one edit-menu action, and is a drop delegate that a test can make refuse.
class Target : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<Target> make() { return objc::cast<Target>(UIView::make({}, staticClass())); }
    bool acceptsDrops = true;
};

void copyLink(objc::Object*, objc::SEL, objc::Object* sender) {
    journal().push_back(std::string("copyLink from ") +
                        (sender == UIMenuController::sharedMenuController() ? "menu" : "?"));
}
bool canHandle(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
    return static_cast<Target*>(self)->acceptsDrops;
}
void performDrop(objc::Object*, objc::SEL, objc::Object* interaction, objc::Object* session) {
    std::string entry =
        "dropped on " + std::to_string(objc::cast<UIDropInteraction>(interaction)->view()->tag());
    for (const auto& item : objc::cast<UIDropSession>(session)->items()->items())
        entry += " " + stringValue(objc::cast<UIDragItem>(item)->localObject().get()).value_or("?");
    journal().push_back(entry);
}

objc::Class Target::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<Target>("MenuAndDropTarget", UIView::staticClass())
                                       .method("copyLink:", copyLink)
                                       .method("dropInteraction:canHandleSession:", canHandle)
                                       .method("dropInteraction:performDrop:", performDrop)
                                       .get();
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

TEST(Interactions, AnInteractionBelongsToOneViewAtATime) {
    auto first = UIView::make(), second = UIView::make();
    auto drop = UIDropInteraction::make(nullptr);
    first->addInteraction(drop);
    EXPECT_EQ(drop->view(), first);
    second->addInteraction(drop);
    EXPECT_EQ(drop->view(), second);
    EXPECT_TRUE(first->interactions().empty());
    EXPECT_THAT(second->interactions(), ElementsAre(drop));
    second->removeInteraction(drop);
    EXPECT_FALSE(drop->view());
    EXPECT_TRUE(second->interactions().empty());
}

TEST(Interactions, ADropReachesTheDelegateUnlessItRefusesTheSession) {
    journal().clear();
    auto target = Target::make();
    target->setTag(7);
    target->addInteraction(UIDropInteraction::make(target));
    EXPECT_TRUE(drive::drop(target, {NSString::make("a"), NSString::make("b")}));
    target->acceptsDrops = false;
    EXPECT_FALSE(drive::drop(target, {NSString::make("c")}));
    EXPECT_THAT(journal(), ElementsAre("dropped on 7 a b"));
    EXPECT_THROW(drive::drop(UIView::make(), {NSString::make("d")}), std::logic_error);
}

}  // namespace
