#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "platform/foundation/foundation.h"

namespace host {
namespace {

using objc::Ref;
using ::testing::ElementsAre;

struct Seen {
    std::string chat;
    Ref<> message;
    std::size_t unreadWhenSeen;
};

std::vector<Seen> seen;
objc::Slot<void(objc::id, objc::id)> previousAddMsg;

void watchAddMsg(objc::Object* self, objc::SEL cmd, objc::Object* chat, objc::Object* message) {
    previousAddMsg(self, cmd, chat, message);
    std::string name = stringValue(chat).value_or("");
    seen.push_back({name, Ref<>(message), static_cast<CMessageMgr*>(self)->unreadCount(name)});
}

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(objc::hookMessage("CMessageMgr", "AsyncOnAddMsg:MsgWrap:", watchAddMsg, previousAddMsg));
    }

    Host app;
};

std::string text(const objc::Object* message, const char* key) {
    return stringValue(valueForKey(message, key)).value_or("<none>");
}

long long number(const objc::Object* message, const char* key) {
    return integerValueOf(valueForKey(message, key));
}

TEST_F(Messages, EveryAddedMessageReachesAHookAfterTheAppStoredIt) {
    auto fromFriend = app.addText(fromContact("wxid_chen02"), "到了吗");
    auto fromGroup = app.addText(fromMember("20431@chatroom", "wxid_zhao03"), "山顶见");
    auto byUser = app.addText(fromUser("20431@chatroom"), "马上");

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].chat, "wxid_chen02");
    EXPECT_EQ(seen[0].message, fromFriend);
    EXPECT_EQ(seen[1].chat, "20431@chatroom");
    EXPECT_EQ(seen[1].message, fromGroup);
    EXPECT_EQ(seen[2].message, byUser);
    // The app's own handling ran before the hook's: others' messages count as unread, the user's do not.
    EXPECT_EQ(seen[0].unreadWhenSeen, 1u);
    EXPECT_EQ(seen[1].unreadWhenSeen, 1u);
    EXPECT_EQ(seen[2].unreadWhenSeen, 1u);
    EXPECT_THAT(app.messageManager().messages("20431@chatroom"), ElementsAre(fromGroup, byUser));
}

TEST_F(Messages, FieldsSayWhoSentWhatWhere) {
    auto group = app.addText(fromMember("20431@chatroom", "wxid_zhao03"), "山顶见");
    EXPECT_EQ(number(group, "m_uiMessageType"), 1);
    EXPECT_EQ(text(group, "m_nsFromUsr"), "20431@chatroom");
    EXPECT_EQ(text(group, "m_nsToUsr"), "wxid_lin01");
    EXPECT_EQ(text(group, "m_nsRealChatUsr"), "wxid_zhao03");
    EXPECT_EQ(text(group, "m_nsContent"), "山顶见");
    EXPECT_GT(number(group, "m_uiCreateTime"), 1'600'000'000);

    auto byUser = app.addText(fromUser("wxid_chen02"), "好");
    EXPECT_EQ(text(byUser, "m_nsFromUsr"), "wxid_lin01");
    EXPECT_EQ(text(byUser, "m_nsToUsr"), "wxid_chen02");
    EXPECT_EQ(valueForKey(byUser, "m_nsRealChatUsr"), nullptr);
}

TEST_F(Messages, AreFoundByServerIdInTheirOwnChatOnly) {
    auto first = app.addText(fromContact("wxid_chen02"), "one");
    auto second = app.addText(fromContact("wxid_chen02"), "two");
    ASSERT_NE(first->serverId, second->serverId);
    Ref<> mgr(&app.messageManager());
    auto lookUp = [&](const char* chat, long long id) {
        return objc::send<Ref<>(objc::id, long long)>(mgr, "GetMsg:n64SvrID:", NSString::make(chat).get(),
                                                      id);
    };
    EXPECT_EQ(lookUp("wxid_chen02", second->serverId), second);
    EXPECT_EQ(lookUp("wxid_zhao03", second->serverId), nullptr);
    EXPECT_EQ(lookUp("wxid_chen02", second->serverId + 1000), nullptr);
}

TEST_F(Messages, BadOriginsAreRefusedAndAddNothing) {
    EXPECT_THROW(app.addText(fromContact("wxid_nobody"), "x"), std::invalid_argument);
    EXPECT_THROW(app.addText(fromContact("20431@chatroom"), "x"), std::invalid_argument);
    EXPECT_THROW(app.addText(fromMember("20431@chatroom", "wxid_wu04"), "x"), std::invalid_argument);
    EXPECT_THROW(app.addText(fromMember("wxid_chen02", "wxid_zhao03"), "x"), std::invalid_argument);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Messages, AGameStickerGoesOutWithAResultInRangeAndItsStickerHash) {
    for (unsigned int game : {kRockPaperScissors, kDie}) {
        auto sticker = app.sendGameSticker("wxid_chen02", game);
        unsigned int result = sticker->gameContent;
        if (game == kRockPaperScissors)
            EXPECT_TRUE(result >= 1 && result <= 3) << result;
        else
            EXPECT_TRUE(result >= 4 && result <= 9) << result;
        Ref<> hash =
            objc::send<Ref<>(unsigned int)>(objc::getClass("GameController"), "getMD5ByGameContent:", result);
        EXPECT_EQ(text(sticker, "m_nsEmoticonMD5"), stringValue(hash));
        EXPECT_EQ(seen.back().message, sticker);
    }
}

TEST_F(Messages, AStickerWhoseResultWasChosenKeepsIt) {
    auto sticker = CMessageWrap::make(messageType::sticker, app.userName(), "wxid_chen02", "");
    sticker->gameType = kDie;
    sticker->gameContent = 9;
    sticker->emoticonMD5 = NSString::make(gameStickerHash(9));
    objc::send<void(objc::id, objc::id)>(
        &app.messageManager(), "AddEmoticonMsg:MsgWrap:", NSString::make("wxid_chen02").get(), sticker.get());
    EXPECT_EQ(sticker->gameContent, 9u);
    EXPECT_THAT(app.messageManager().messages("wxid_chen02"), ElementsAre(sticker));
}

}  // namespace
}  // namespace host
