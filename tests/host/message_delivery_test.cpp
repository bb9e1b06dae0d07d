// Messages the server delivers besides single additions: batches through the sync handler, revokes through
// the revoke manager, and notices the phone puts in among a chat's messages. Each lands in its chat, and an
// open chat screen shows the chat as it then is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/chat_screen.h"
#include "host/host.h"
#include "host/revoke_manager.h"
#include "host/sync_handler.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kGroup = "20431@chatroom";

std::vector<std::string> texts(const std::vector<objc::Ref<CMessageWrap>>& messages) {
    std::vector<std::string> all;
    for (const auto& m : messages) all.push_back(stringValue(m->content).value_or(""));
    return all;
}

class MessageDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        app_ = std::make_unique<Host>();
    }
    std::vector<std::string> chatTexts(const std::string& chat) {
        return texts(app_->messageManager().messages(chat));
    }
    static std::vector<std::string> shown(BaseMsgContentViewController& screen) {
        dispatch::advance(0);
        std::vector<std::string> all;
        for (const auto& node : screen.nodes()) all.push_back(node->shownText());
        return all;
    }
    std::unique_ptr<Host> app_;
};

// Who called BatchAddMsg:ShowPush:, and what its list held then.
std::thread::id batchThread;
std::size_t batchSize = 0;
objc::Slot<bool(unsigned int, unsigned int)> previousBatchAdd;
bool watchBatchAdd(objc::Object* self, objc::SEL cmd, unsigned int add, unsigned int push) {
    batchThread = std::this_thread::get_id();
    batchSize = objc::cast<NSArray>(valueForKey(self, "m_arrMsgList"))->count();
    return previousBatchAdd(self, cmd, add, push);
}

TEST_F(MessageDelivery, ABatchIsAddedInOrderToEachMessagesChatFromABackgroundThread) {
    ASSERT_TRUE(
        objc::hookMessage("SyncCmdHandler", "BatchAddMsg:ShowPush:", watchBatchAdd, previousBatchAdd));
    app_->receiveBatch({{fromMember(kGroup, "wxid_chen02"), "几点集合"},
                        {fromContact("wxid_zhao03"), "在吗"},
                        {fromUser(kGroup), "八点"},  // sent from the user's other device
                        {fromMember(kGroup, "wxid_zhao03"), "好"}});
    EXPECT_NE(batchThread, std::this_thread::get_id());
    EXPECT_EQ(batchSize, 4u);
    EXPECT_THAT(chatTexts(kGroup), ElementsAre("几点集合", "八点", "好"));
    EXPECT_THAT(chatTexts("wxid_zhao03"), ElementsAre("在吗"));
    EXPECT_EQ(app_->messageManager().unreadCount(kGroup), 2u) << "the user's own message is not unread";
}

TEST_F(MessageDelivery, TheHostRemovesARevokedMessageAndShowsTheServersReplaceText) {
    auto screen = app_->openChat(kGroup);
    app_->addText(fromMember(kGroup, "wxid_chen02"), "第一条");
    auto revoked = app_->addText(fromMember(kGroup, "wxid_chen02"), "说错了");
    app_->addText(fromMember(kGroup, "wxid_zhao03"), "后来的");
    EXPECT_THAT(shown(*screen), ElementsAre("第一条", "说错了", "后来的"));

    auto revoke = app_->revokeLast(fromMember(kGroup, "wxid_chen02"));
    EXPECT_EQ(revoke->type, kRevokeMessageType);
    EXPECT_EQ(stringValue(revoke->fromUser), kGroup) << "a group's revoke comes from the group";
    EXPECT_EQ(stringValue(revoke->content),
              revokeContent(kGroup, revoked->serverId, "\"陈一鸣\" 撤回了一条消息"));
    EXPECT_THAT(chatTexts(kGroup), ElementsAre("第一条", "\"陈一鸣\" 撤回了一条消息", "后来的"));
    EXPECT_THAT(shown(*screen), ElementsAre("第一条", "\"陈一鸣\" 撤回了一条消息", "后来的"));
}

TEST_F(MessageDelivery, RevokesNameWhoWithdrewAsTheServerWordsIt) {
    app_->addText(fromContact("wxid_zhao03"), "你好");
    app_->addText(fromUser("wxid_zhao03"), "我的");
    auto theirs = app_->revokeLast(fromContact("wxid_zhao03"));
    EXPECT_EQ(stringValue(theirs->fromUser), "wxid_zhao03");
    EXPECT_THAT(stringValue(theirs->content).value_or(""),
                ::testing::HasSubstr("<![CDATA[\"赵雪\" 撤回了一条消息]]>"));
    auto mine = app_->revokeLast(fromUser("wxid_zhao03"));
    EXPECT_EQ(stringValue(mine->fromUser), app_->userName());
    EXPECT_THAT(stringValue(mine->content).value_or(""),
                ::testing::HasSubstr("<![CDATA[你撤回了一条消息]]>"));
    EXPECT_THAT(chatTexts("wxid_zhao03"), ElementsAre("\"赵雪\" 撤回了一条消息", "你撤回了一条消息"));
    EXPECT_THROW(app_->revokeLast(fromContact("wxid_chen02")), std::invalid_argument)
        << "nothing to withdraw";
}

TEST_F(MessageDelivery, ARevokeNamingNoKnownMessageChangesNothing) {
    app_->addText(fromContact("wxid_zhao03"), "你好");
    auto manager = objc::getClass(MessageRevokeMgr::kClassName)->createInstance();
    for (const std::string& content : {revokeContent("wxid_zhao03", 42, "x"),
                                       std::string("<session>wxid_zhao03</session>"), std::string()}) {
        auto revoke = CMessageWrap::make(kRevokeMessageType, "wxid_zhao03", app_->userName(), content);
        objc::send<void(objc::id)>(manager, "onRevokeMsg:", revoke.get());
    }
    EXPECT_THAT(chatTexts("wxid_zhao03"), ElementsAre("你好"));
}

// Local messages through the runtime, as code outside the app's own makes them.
objc::Ref<> localNotice(const char* text) {
    auto message = objc::send<objc::Ref<>(long long)>(objc::getClass("CMessageWrap")->createInstance(),
                                                      "initWithMsgType:", 10000LL);
    objc::send<void(objc::id)>(message, "setM_nsContent:", NSString::make(text).get());
    return message;
}

TEST_F(MessageDelivery, LocalMessagesGoInByTheirTimeAndShowOnTheOpenScreen) {
    auto first = app_->addText(fromContact("wxid_zhao03"), "一");
    auto second = app_->addText(fromContact("wxid_zhao03"), "二");
    first->createTime = 100;
    second->createTime = 200;
    auto screen = app_->openChat("wxid_zhao03");
    CMessageMgr& manager = app_->messageManager();
    auto chat = NSString::make("wxid_zhao03");
    auto between = localNotice("之间");
    objc::send<void(objc::id, objc::id, unsigned int)>(&manager, "AddLocalMsg:MsgWrap:Time:", chat.get(),
                                                       between.get(), 150u);
    auto sameTime = localNotice("同时");
    objc::send<void(unsigned int)>(sameTime, "setM_uiCreateTime:", 100u);
    objc::send<void(objc::id, objc::id, bool, bool)>(
        &manager, "AddLocalMsg:MsgWrap:fixTime:NewMsgArriveNotify:", chat.get(), sameTime.get(), false,
        false);
    EXPECT_THAT(chatTexts("wxid_zhao03"), ElementsAre("一", "同时", "之间", "二"));
    EXPECT_THAT(shown(*screen), ElementsAre("一", "同时", "之间", "二"));
    EXPECT_EQ(manager.unreadCount("wxid_zhao03"), 2u) << "not announced as new";
}

}  // namespace
}  // namespace host
