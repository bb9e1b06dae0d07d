// The general pasteboard, blur views, table view controllers and recorded haptics.
#include <gtest/gtest.h>

#include "platform/dispatch/clock.h"
#include "platform/uikit/feedback_generator.h"
#include "platform/uikit/image.h"
#include "platform/uikit/pasteboard.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/visual_effect_view.h"

namespace {

using objc::Ref;

TEST(Pasteboard, IsOneAndCountsEveryWrite) {
    auto* board = objc::send<Ref<UIPasteboard>>(objc::getClass("UIPasteboard"), "generalPasteboard").get();
    ASSERT_EQ(board, UIPasteboard::generalPasteboard());
    const long before = board->changeCount();
    auto text = NSMutableString::make("复制");
    board->setString(text.get());
    text->setString("改了");
    EXPECT_EQ(board->string(), "复制");
    board->setString(NSString::make("复制").get());
    EXPECT_EQ(board->changeCount(), before + 2);
    board->setString(nullptr);
    EXPECT_FALSE(board->string());
    EXPECT_FALSE(objc::send<bool>(board, "hasStrings"));
}

TEST(Pasteboard, AnImageReplacesTheTextAndTextReplacesTheImage) {
    UIPasteboard* board = UIPasteboard::generalPasteboard();
    board->setString(NSString::make("网址"));
    auto shot = UIImage::make({390, 844}, 3);
    board->setImage(shot);
    EXPECT_EQ(board->image(), shot);
    EXPECT_EQ(board->string(), std::nullopt);
    EXPECT_TRUE(objc::send<bool>(board, "hasImages"));
    EXPECT_FALSE(objc::send<bool>(board, "hasStrings"));

    board->setString(NSString::make("文字"));
    EXPECT_EQ(board->image(), nullptr);
    EXPECT_EQ(board->string(), "文字");
}

TEST(VisualEffectView, KeepsItsEffectAndAContentViewThatFillsIt) {
    auto blur = UIBlurEffect::make(UIBlurEffectStyle::systemMaterial);
    EXPECT_EQ(blur->style(), UIBlurEffectStyle::systemMaterial);
    auto view = UIVisualEffectView::make(blur.get());
    EXPECT_EQ(view->effect(), blur);
    ASSERT_NE(view->contentView(), nullptr);
    EXPECT_EQ(view->contentView()->superview(), view);
    view->setFrame({{5, 5}, {120, 80}});
    view->layoutIfNeeded();
    EXPECT_EQ(view->contentView()->frame(), (CGRect{{0, 0}, {120, 80}}));
}

TEST(TableViewController, ItsViewIsATableItAnswersFor) {
    dispatch::useVirtualClock();
    auto controller = UITableViewController::make(UITableViewStyle::grouped);
    EXPECT_FALSE(controller->isViewLoaded());
    auto table = controller->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(controller->view(), table);
    EXPECT_EQ(table->style(), UITableViewStyle::grouped);
    EXPECT_EQ(table->dataSource(), controller);
    EXPECT_EQ(table->delegate(), controller);
}

TEST(ImpactFeedback, EachImpactIsRecordedWithItsStyle) {
    const std::size_t before = UIImpactFeedbackGenerator::recordedImpacts().size();
    auto light = UIImpactFeedbackGenerator::make(UIImpactFeedbackStyle::light);
    light->prepare();
    EXPECT_EQ(UIImpactFeedbackGenerator::recordedImpacts().size(), before);
    light->impactOccurred();
    UIImpactFeedbackGenerator::make(UIImpactFeedbackStyle::heavy)->impactOccurred();
    const auto& impacts = UIImpactFeedbackGenerator::recordedImpacts();
    ASSERT_EQ(impacts.size(), before + 2);
    EXPECT_EQ(impacts[before], UIImpactFeedbackStyle::light);
    EXPECT_EQ(impacts[before + 1], UIImpactFeedbackStyle::heavy);
}

}  // namespace
