// The attachment panel of the stand-in host's chat screens with the custom layout on.
#include <gtest/gtest.h>

#include "appearance_fixture.h"
#include "host/attachment_panel.h"
#include "host/chat_screen.h"
#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsnumber.h"

namespace {

using appearance_testing::HostWithModule;

// This fixture opens a chat and its attachment panel and reads the button frames. Settings are
// written through NSUserDefaults before each read.
class AttachmentPanel : public HostWithModule {
protected:
    // The frames the panel's buttons took, in button order.
    std::vector<CGRect> framesIn(std::string_view chat) {
        // Each call opens a fresh screen and panel, so the frames reflect the settings as they
        // stand. Closing the chat afterwards lets the next call start from a clean screen.
        auto screen = app_->openChat(chat);
        auto panel = host::SelectAttachmentViewController::openIn(screen.get());
        std::vector<CGRect> frames;
        for (const auto& button : panel->panel()->buttons()) frames.push_back(button->frame());
        app_->closeChat(screen.get());
        return frames;
    }
    // The identifiers are stored as an NSArray of NSNumber values, the form these tests use for
    // the order and hidden-list keys.
    static void setList(const char* key, std::vector<long> ids) {
        std::vector<objc::Ref<>> items;
        for (long id : ids) items.push_back(NSNumber::integer(id));
        NSUserDefaults::standardUserDefaults()->setObject(NSArray::make(items).get(), key);
    }
};

TEST_F(AttachmentPanel, TheShowInSwitchesStartOnAndEachKindFollowsItsOwn) {
    start();
    // These frames are taken before the layout switch is on. They are compared against the group
    // chat once its own switch is turned off.
    const auto hostFrames = framesIn("20431@chatroom");
    set("com.zephyrnook.attachmentLayout.enabled", true);
    // The loop uses one chat each for the private, group and official kinds. Button 1 at 89.5 is
    // 73 past the first slot's 16.5, which is the five-column step of a 65-point button plus an
    // 8-point gap.
    for (const char* chat : {"wxid_chen02", "20431@chatroom", "gh_weather01"})
        EXPECT_EQ(framesIn(chat)[1].origin.x, 89.5) << chat << ": five columns, as when nothing is stored";
    set("com.zephyrnook.attachmentLayout.showInGroup", false);
    const auto group = framesIn("20431@chatroom");
    ASSERT_EQ(group.size(), hostFrames.size());
    // With the group switch off, every group button sits where the host put it. The private chat
    // still takes the custom grid.
    for (std::size_t i = 0; i < group.size(); ++i) EXPECT_EQ(group[i].origin.x, hostFrames[i].origin.x) << i;
    EXPECT_EQ(framesIn("wxid_chen02")[1].origin.x, 89.5);
}

TEST_F(AttachmentPanel, APrivateChatsOrderAndHiddenButtonsApplyOnlyWithItsSortSwitch) {
    start();
    set("com.zephyrnook.attachmentLayout.enabled", true);
    std::vector<long> order{18003, 18000, 18001, 18002};
    for (long id = 18004; id < 18013; ++id) order.push_back(id);
    // Location (18003) comes first, then 18000 to 18002, then the rest in their usual order. 18000
    // is listed as hidden.
    setList("com.zephyrnook.attachmentLayout.private.sort.order", order);
    setList("com.zephyrnook.attachmentLayout.private.hidden.buttons", {18000});
    auto unsorted = framesIn("wxid_chen02");
    // Index 0 still takes slot 0 here, because neither the order nor the hidden list is read until
    // the sort switch is on.
    EXPECT_EQ(unsorted[0].origin.x, 16.5) << "sorting off: the hidden list has no effect";
    set("com.zephyrnook.attachmentLayout.private.sort.enabled", true);
    auto sorted = framesIn("wxid_chen02");
    EXPECT_EQ(sorted[3].origin.x, 16.5) << "the location button takes slot 0";
    EXPECT_EQ(sorted[0].size.width, 0) << "the photos button is hidden";
    EXPECT_EQ(sorted[1].origin.x, 89.5) << "the camera follows in slot 1";
    // The group keys were never written, so the group panel keeps its index order.
    EXPECT_EQ(framesIn("20431@chatroom")[0].origin.x, 16.5) << "a group keeps its own order";
}

TEST_F(AttachmentPanel, TheGridFollowsColumnsAndSpacingAndAZeroCountReadsAsFive) {
    start();
    set("com.zephyrnook.attachmentLayout.enabled", true);
    NSUserDefaults::standardUserDefaults()->setInteger(3, "com.zephyrnook.attachmentLayout.columns");
    setFloat("com.zephyrnook.attachmentLayout.spacing", 12);
    auto frames = framesIn("gh_weather01");
    // 85 = 65 + 8 + 12, so the stored spacing adds to the 8-point gap. With three columns, button
    // 3 opens the second row.
    EXPECT_EQ(frames[1].origin.x - frames[0].origin.x, 85);
    EXPECT_EQ(frames[3].origin.y, 96);
    // A zero count is read as five columns. That puts buttons 0 to 4 in row one and button 5 in
    // row two.
    NSUserDefaults::standardUserDefaults()->setInteger(0, "com.zephyrnook.attachmentLayout.columns");
    frames = framesIn("gh_weather01");
    EXPECT_EQ(frames[3].origin.y, 0) << "five a row";
    EXPECT_EQ(frames[5].origin.y, 96);
}

TEST_F(AttachmentPanel, ASettingWrittenBetweenTwoLayoutPassesTakesEffectAtTheSecond) {
    start();
    set("com.zephyrnook.attachmentLayout.enabled", true);
    auto screen = app_->openChat("gh_weather01");
    auto controller = host::SelectAttachmentViewController::openIn(screen.get());
    host::SelectAttachmentView& panel = *controller->panel();
    long columns = 3;
    // Each writer stores the value by a different route. The count alternates between 3 and 4, so
    // each pass must pick up the new value rather than the one before it.
    for (Writer writer : kWriters) {
        SCOPED_TRACE(static_cast<int>(writer));
        write(writer, "com.zephyrnook.attachmentLayout.columns", NSNumber::integer(columns).get());
        panel.setNeedsLayout();
        panel.layoutIfNeeded();
        const long wrapsAt = columns;  // the first button of the second row
        // With the count as columns, button[columns] is 96 down and button[columns − 1] is still
        // on row one.
        EXPECT_EQ(panel.buttons()[static_cast<std::size_t>(wrapsAt)]->frame().origin.y, 96);
        EXPECT_EQ(panel.buttons()[static_cast<std::size_t>(wrapsAt - 1)]->frame().origin.y, 0);
        columns = columns == 3 ? 4 : 3;
    }
    set("com.zephyrnook.attachmentLayout.enabled", false);
    // This frame comes from the last custom pass. It is compared with the frame after a layout
    // with the switch off.
    const CGRect custom = panel.buttons()[3]->frame();
    panel.setNeedsLayout();
    panel.layoutIfNeeded();
    EXPECT_NE(panel.buttons()[3]->frame(), custom) << "switched off: the host's own frames";
    app_->closeChat(screen.get());
}

TEST_F(AttachmentPanel, AHostWithoutTheChatContactKeepsTheLastKind) {
    // The host is built without BaseMsgContentViewController's GetContact, so the chat's kind
    // cannot be read. With only the private switch off, a group chat still shows host frames.
    start({.selectors = {{"BaseMsgContentViewController", "GetContact"}}});
    set("com.zephyrnook.attachmentLayout.enabled", true);
    set("com.zephyrnook.attachmentLayout.showInPrivate", false);
    auto frames = framesIn("20431@chatroom");
    EXPECT_NE(frames[1].origin.x, 89.5) << "no kind flag: taken as private, whose switch is off";
}

}  // namespace
