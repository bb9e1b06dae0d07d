// Chat blocking with the module loaded into the stand-in host: batches lose the messages of blocked chats
// before the host takes them in, and each chat's information page carries the switch that blocks it.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/chat_info_pages.h"
#include "host/host.h"
#include "host/sync_handler.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The feature's master switch. start() turns it on after loading the module, so every test begins
// with blocking enabled unless it writes false here itself.
constexpr const char* kSwitch = "com.zephyrnook.messageIgnore.enabled";
// Holds a dictionary from chat name to a value. The tests show that a boolean true or the string
// "YES" blocks a chat, while false, an array, or a string stored in place of the whole map blocks
// nothing.
constexpr const char* kChatMap = "com.zephyrnook.messageIgnore.chatMap";
// Both names serve as group chats. "wxid_zhao03" is used both as a private chat and as a member of
// kHiking.
const std::string kHiking = "20431@chatroom", kFamily = "58812@chatroom";

// Every helper writes into this one process-wide store, and the fixture clears nothing in it, so
// each test that depends on the chat map stores its own first.
NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

class ChatBlocking : public ::testing::Test {
protected:
    // With the virtual clock, dispatch::advance runs animations and delayed work at once and in
    // order.
    void SetUp() override { dispatch::useVirtualClock(); }
    // The host is built first and the module is then loaded into it. RTLD_NOW resolves every
    // symbol at load, so a module that cannot load fails here with dlerror's text. A failed ASSERT
    // leaves only this helper, not the calling test.
    void start(host::LeftOut leftOut = {}) {
        host::Description description = host::standardDescription();
        description.leftOut = std::move(leftOut);
        app_ = std::make_unique<host::Host>(std::move(description));
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        // The switch is set after the load, so it is on whatever an earlier test left in the
        // store.
        defaults().setBool(true, kSwitch);
    }
    // Replaces the whole map. An empty vector stores an empty dictionary, which blocks nothing.
    static void storeMap(std::vector<NSDictionary::Entry> entries) {
        defaults().setObject(NSDictionary::make(std::move(entries)).get(), kChatMap);
    }
    // Takes any object as the value, so tests can store values that are not booleans.
    static NSDictionary::Entry entry(const std::string& chat, objc::Ref<> value) {
        return {NSString::make(chat), value};
    }
    // Returns the text of each message the host's message manager holds for the chat, in the
    // manager's order. Content that is not a string reads as "".
    std::vector<std::string> chat(const std::string& name) {
        std::vector<std::string> all;
        for (const auto& m : app_->messageManager().messages(name))
            all.push_back(stringValue(m->content).value_or(""));
        return all;
    }
    // Sends five messages in one batch: three in kHiking (two from members, one sent by the user),
    // one in kFamily, and one private message from wxid_zhao03.
    void receiveMixedBatch() {
        app_->receiveBatch({{host::fromMember(kHiking, "wxid_chen02"), "几点集合"},
                            {host::fromMember(kFamily, "wxid_wu04"), "周末回家吗"},
                            {host::fromContact("wxid_zhao03"), "在吗"},
                            {host::fromUser(kHiking), "八点"},  // the user, from another device
                            {host::fromMember(kHiking, "wxid_zhao03"), "好"}});
    }
    // Opens the chat, lets the animated push finish, taps the info bar button and waits for the
    // second push. It then lays out the page's table so its rows exist before titles() or
    // switchAt() reads them.
    host::ChatInfoViewController* openInfo(const std::string& name) {
        app_->openChat(name);
        dispatch::advance(1);  // the push is animated
        uikit::testing::tapBarButton(host::kChatInfoTitle);
        dispatch::advance(1);
        auto* page = host::ChatInfoViewController::from(app_->navigation().topViewController().get());
        page->tableViewInfo()->tableView()->layoutIfNeeded();
        return page;
    }
    // The titles of a section of the page's table.
    static std::vector<std::string> titles(host::ChatInfoViewController* page, long section) {
        // The row count comes from the table view, and each title from the page's table model for
        // that index path.
        UITableView* table = page->tableViewInfo()->tableView();
        std::vector<std::string> all;
        for (long row = 0; row < table->numberOfRowsInSection(section); ++row)
            all.push_back(page->tableViewInfo()->cell(NSIndexPath::make(row, section).get())->title);
        return all;
    }
    // Lays the table out again and asks it for the row's cell, returning nullptr when there is
    // none.
    static UISwitch* switchAt(host::ChatInfoViewController* page, long row, long section) {
        UITableView* table = page->tableViewInfo()->tableView();
        table->layoutIfNeeded();
        auto cell = table->cellForRow(NSIndexPath::make(row, section).get());
        return cell ? objc::cast<UISwitch>(cell->accessoryView().get()) : nullptr;
    }
    std::unique_ptr<host::Host> app_;
};

// With kHiking blocked, both member messages are dropped and the user's own "八点" stays. kFamily
// and the private chat keep their messages.
TEST_F(ChatBlocking, ABlockedChatsMessagesNeverReachTheHost) {
    start();
    storeMap({entry(kHiking, NSNumber::boolean(true))});
    receiveMixedBatch();
    EXPECT_THAT(chat(kHiking), ElementsAre("八点"))
        << "only the sender is tested: the user's own message passes";
    EXPECT_THAT(chat(kFamily), ElementsAre("周末回家吗"));
    EXPECT_THAT(chat("wxid_zhao03"), ElementsAre("在吗"));
}

// The first batch runs with an empty map, the second with kHiking blocked but the switch off. Both
// arrive whole, so kHiking lists its three messages twice, in arrival order.
TEST_F(ChatBlocking, WithTheSwitchOffOrNothingBlockedTheBatchArrivesWhole) {
    start();
    storeMap({});
    receiveMixedBatch();
    defaults().setBool(false, kSwitch);
    storeMap({entry(kHiking, NSNumber::boolean(true))});
    receiveMixedBatch();
    EXPECT_THAT(chat(kHiking), ElementsAre("几点集合", "八点", "好", "几点集合", "八点", "好"));
}

// false leaves kHiking whole, "YES" empties kFamily, and an array leaves the private chat alone.
TEST_F(ChatBlocking, OnlyValuesThatReadAsTrueBlock) {
    start();
    storeMap({entry(kHiking, NSNumber::boolean(false)), entry(kFamily, NSString::make("YES")),
              entry("wxid_zhao03", NSArray::make({NSNumber::boolean(true)}))});
    receiveMixedBatch();
    EXPECT_THAT(chat(kHiking), ElementsAre("几点集合", "八点", "好"));
    EXPECT_THAT(chat(kFamily), IsEmpty()) << "a string reads as true the way the platform reads it";
    EXPECT_THAT(chat("wxid_zhao03"), ElementsAre("在吗"));
    // With a string stored in place of the map, nothing blocks: kFamily, empty after the first
    // batch, now holds the one message of the second.
    defaults().setObject(NSString::make("not a map").get(), kChatMap);
    receiveMixedBatch();
    EXPECT_EQ(chat(kFamily).size(), 1u);
}

TEST_F(ChatBlocking, AnImmutableListIsLeftAsItIs) {
    start();
    storeMap({entry(kHiking, NSNumber::boolean(true))});
    // The handler is made directly rather than through the host's receive path, and it is given an
    // immutable NSArray as its list.
    auto handler = objc::cast<host::SyncCmdHandler>(host::SyncCmdHandler::staticClass()->createInstance());
    auto message = host::CMessageWrap::make(1, kHiking, app_->userName(), "几点集合");
    handler->msgList = NSArray::make({message});
    // The call still succeeds and the message reaches the blocked chat, so a list that cannot be
    // changed passes through unfiltered.
    EXPECT_TRUE(
        (objc::send<bool(unsigned int, unsigned int)>(handler.get(), "BatchAddMsg:ShowPush:", 1u, 1u)));
    EXPECT_THAT(chat(kHiking), ElementsAre("几点集合"));
}

// The group page gains a fourth row in section 3 whose switch starts off. Tapping it stores true
// under the chat's name.
TEST_F(ChatBlocking, TheGroupPageSwitchBlocksAndUnblocksTheChat) {
    start();
    auto* page = openInfo(kHiking);
    EXPECT_THAT(titles(page, 3), ElementsAre("消息免打扰", "置顶聊天", "保存到通讯录", "屏蔽群消息"));
    UISwitch* block = switchAt(page, 3, 3);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->isOn());
    uikit::testing::tap(block);
    auto map = defaults().dictionaryForKey(kChatMap);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(boolValueOf(map->objectForKey(kHiking)));

    // Rebuilding the rows must not add the switch row twice, and the switch now takes its state
    // from the stored map.
    objc::send<void>(page, "reloadTableData");
    EXPECT_THAT(titles(page, 3), ElementsAre("消息免打扰", "置顶聊天", "保存到通讯录", "屏蔽群消息"));
    block = switchAt(page, 3, 3);
    EXPECT_TRUE(block->isOn());
    // Tapping again deletes the chat's entry, leaving the map with no keys.
    uikit::testing::tap(block);
    EXPECT_EQ(defaults().dictionaryForKey(kChatMap)->count(), 0u) << "unblocking removes the entry";
}

// A private chat's page puts the row into section 2, and a chat already in the map shows its
// switch on.
TEST_F(ChatBlocking, ThePrivatePageSwitchGoesToItsOwnSection) {
    start();
    storeMap({entry("wxid_zhao03", NSNumber::boolean(true))});
    auto* page = openInfo("wxid_zhao03");
    EXPECT_THAT(titles(page, 2), ElementsAre("消息免打扰", "置顶聊天", "提醒", "屏蔽消息"));
    EXPECT_TRUE(switchAt(page, 3, 2)->isOn());
}

TEST_F(ChatBlocking, NoSwitchWithoutTheFeatureOrARecordedChat) {
    start();
    defaults().setBool(false, kSwitch);
    auto* page = openInfo(kHiking);  // the chat screen appeared with the feature off: nothing recorded
    EXPECT_THAT(titles(page, 3), ElementsAre("消息免打扰", "置顶聊天", "保存到通讯录"));
    // Turning the feature on later and reloading still adds no row, because the chat was not
    // recorded when its screen appeared.
    defaults().setBool(true, kSwitch);
    objc::send<void>(page, "reloadTableData");
    EXPECT_THAT(titles(page, 3), ElementsAre("消息免打扰", "置顶聊天", "保存到通讯录"));
}

}  // namespace
