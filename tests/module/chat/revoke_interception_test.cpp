// Revokes with the module loaded into the stand-in host: a revoke of someone else's message is kept with a
// notice after it; the user's own revokes, and every revoke the module cannot handle, go to the host, which
// takes the message out.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test builds a host from host::standardDescription, optionally with classes or selectors
// left out, loads the module with dlopen and turns its switch on, then adds messages, fires a
// revoke and reads the message list back. The say helper pins createTime, and SetUp fixes the time
// zone, so the notice's time line can be compared as plain text. The parameterised suites repeat
// one private revoke with edge values of time and id, and with host releases that each lack one
// method or class.
constexpr const char* kSwitch = "com.zephyrnook.preventRevoke.enabled";
const std::string kGroup = "20431@chatroom";
constexpr unsigned int kNine = 1765589400;  // 2025-12-13 09:30:00 in Shanghai

// The host's own handling, watched from below the module's hook: it runs only when the module passes on.
std::vector<std::string> hostRevokes;
// Holds the implementation that was in place before watchHostRevoke was hooked in; calling it lets
// the host finish its own handling after the content is recorded.
objc::Slot<void(objc::id)> previousHostRevoke;
void watchHostRevoke(objc::Object* self, objc::SEL cmd, objc::Object* revoke) {
    // Records m_nsContent in arrival order, or "<nil>" when it is absent, so a test can compare
    // the exact sequence of revokes the host received.
    hostRevokes.push_back(stringValue(valueForKey(revoke, "m_nsContent")).value_or("<nil>"));
    previousHostRevoke(self, cmd, revoke);
}

class RevokeInterception : public ::testing::Test {
protected:
    void SetUp() override {
        // The notice prints its time in local time, so fixing the zone lets the expected time line
        // hold on any machine.
        setenv("TZ", "Asia/Shanghai", 1);
        // Work the module posts through dispatch runs only when a test calls dispatch::advance,
        // which is why the screen check advances by zero first.
        dispatch::useVirtualClock();
    }
    void start(host::LeftOut leftOut = {}, bool watchHost = false) {
        host::Description description = host::standardDescription();
        description.leftOut = std::move(leftOut);
        app_ = std::make_unique<host::Host>(std::move(description));
        // The watch is hooked before the module loads, so the module's hook wraps it and
        // watchHostRevoke sees only the revokes the module passes on.
        if (watchHost) {
            ASSERT_TRUE(
                objc::hookMessage("MessageRevokeMgr", "onRevokeMsg:", watchHostRevoke, previousHostRevoke));
        }
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        // The switch is set after loading and can still be flipped within a test; the switch-off
        // test shows it is read when a revoke arrives.
        NSUserDefaults::standardUserDefaults()->setBool(true, kSwitch);
    }
    objc::Ref<host::CMessageWrap> say(const host::Origin& origin, const char* text) {
        auto message = app_->addText(origin, text);
        // Pinning createTime makes the notice's printed time and its createTime of kNine + 1
        // predictable.
        message->createTime = kNine;
        return message;
    }
    std::vector<std::string> chat(const std::string& name) {
        std::vector<std::string> all;
        for (const auto& m : app_->messageManager().messages(name))
            all.push_back(stringValue(m->content).value_or(""));
        return all;
    }
    objc::Ref<host::CMessageWrap> notice(const std::string& name) {
        for (const auto& m : app_->messageManager().messages(name))
            if (m->type == 10000) return m;
        return nullptr;
    }
    objc::Ref<> revokeManager() {
        // Asks MMServiceCenter's defaultCenter for the MessageRevokeMgr service; onRevokeMsg: sent
        // to it passes through every hook on that selector.
        auto center = objc::send<objc::Ref<>()>(objc::getClass("MMServiceCenter"), "defaultCenter");
        return objc::send<objc::Ref<>(objc::Class)>(center,
                                                    "getService:", objc::getClass("MessageRevokeMgr"));
    }
    // at(0) throws if the contact's chat is empty, so a message must be added first.
    long long firstId() { return app_->messageManager().messages("wxid_zhao03").at(0)->serverId; }
    std::unique_ptr<host::Host> app_;
};

TEST_F(RevokeInterception, AGroupRevokeIsKeptWithANoticeRightAfterIt) {
    start();
    auto screen = app_->openChat(kGroup);
    // The text carries a line break and double spaces, which the notice must collapse into single
    // spaces.
    auto revoked = say(host::fromMember(kGroup, "wxid_chen02"), "周六\n  几点  出发");
    // A reply a minute later shows that the notice, timed one second after the revoked message,
    // lands between the two rather than at the end.
    app_->addText(host::fromMember(kGroup, "wxid_zhao03"), "九点")->createTime = kNine + 60;
    app_->revokeLast(host::fromMember(kGroup, "wxid_chen02"));

    const std::string text = "✨ 2025-12-13 09:30:00 ✨\n“陈一鸣” 撤回了一条消息\n周六 几点 出发";
    EXPECT_THAT(chat(kGroup), ElementsAre("周六\n  几点  出发", text, "九点"));
    auto kept = notice(kGroup);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(stringValue(kept->fromUser), kGroup);
    EXPECT_EQ(stringValue(kept->toUser), app_->userName());
    EXPECT_EQ(kept->status, 4u);
    // kNine + 1 and serverId + 1 place the notice right after the withdrawn message; RevokeEdges
    // covers the values where these cannot grow.
    EXPECT_EQ(kept->createTime, kNine + 1);
    EXPECT_EQ(kept->serverId, revoked->serverId + 1);
    EXPECT_EQ(app_->messageManager().unreadCount(kGroup), 2u) << "the notice is not announced as new";
    // The screen's rows update through dispatched work, so the queue is drained before the three
    // nodes are counted.
    dispatch::advance(0);
    ASSERT_EQ(screen->nodes().size(), 3u);
    EXPECT_EQ(screen->nodes()[1]->shownText(), text);
}

TEST_F(RevokeInterception, APrivateRevokeNamesTheContactByItsRemark) {
    start();
    say(host::fromContact("wxid_zhao03"), "晚上吃什么");
    // The host's own text for this contact uses a different name, as the switch-off test shows,
    // while the notice takes the contact's remark.
    app_->revokeLast(host::fromContact("wxid_zhao03"));
    EXPECT_THAT(chat("wxid_zhao03"),
                ElementsAre("晚上吃什么", "✨ 2025-12-13 09:30:00 ✨\n“小雪” 撤回了一条消息\n晚上吃什么"));
}

TEST_F(RevokeInterception, TheUsersOwnRevokesGoToTheHost) {
    start();
    say(host::fromUser(kGroup), "发错群了");  // the revoke comes from the group; the message is the user's
    say(host::fromUser("wxid_zhao03"), "发错了");  // the revoke comes from the user, on another device
    app_->revokeLast(host::fromUser(kGroup));
    app_->revokeLast(host::fromUser("wxid_zhao03"));
    // Both chats hold only the host's text, so the module neither kept the message nor added a
    // notice in either case.
    EXPECT_THAT(chat(kGroup), ElementsAre("你撤回了一条消息"));
    EXPECT_THAT(chat("wxid_zhao03"), ElementsAre("你撤回了一条消息"));
}

TEST_F(RevokeInterception, WithTheSwitchOffTheHostTakesTheMessageOut) {
    start();
    // Turned off after start but before the revoke, so this checks the switch as read at revoke
    // time.
    NSUserDefaults::standardUserDefaults()->setBool(false, kSwitch);
    say(host::fromContact("wxid_zhao03"), "晚上吃什么");
    app_->revokeLast(host::fromContact("wxid_zhao03"));
    EXPECT_THAT(chat("wxid_zhao03"), ElementsAre("\"赵雪\" 撤回了一条消息"));
}

TEST_F(RevokeInterception, ARevokeItCannotReadGoesToTheHostUntouched) {
    // The host is watched so that each revoke reaching the host's handler is recorded.
    start({}, true);
    say(host::fromContact("wxid_zhao03"), "在吗");
    const std::string session = "<session>wxid_zhao03</session>";
    // Five contents the module cannot use: empty, markers in the wrong order, an empty id, an id
    // matching no stored message, and a real id with no session.
    const std::vector<std::string> unreadable = {
        "", session + "</newmsgid>1<newmsgid>", session + "<newmsgid></newmsgid>",
        session + "<newmsgid>12345</newmsgid>", "<newmsgid>" + std::to_string(firstId()) + "</newmsgid>"};
    for (const std::string& content : unreadable) {
        auto revoke = host::CMessageWrap::make(10002, "wxid_zhao03", app_->userName(), content);
        // Sent straight to the service rather than through revokeLast, so the test controls the
        // exact content.
        objc::send<void(objc::id)>(revokeManager(), "onRevokeMsg:", revoke.get());
    }
    // All five reach the host unchanged and in order, and the stored message is still there
    // afterwards.
    EXPECT_EQ(hostRevokes, unreadable);
    EXPECT_THAT(chat("wxid_zhao03"), ElementsAre("在吗"));
}

// One private revoke with its message's createTime and serverId overwritten, and the createTime
// and serverId the notice must then carry.
struct EdgeCase {
    const char* name;
    unsigned int createTime;
    long long serverId;
    unsigned int noticeTime;
    long long noticeId;  // 0: left unset
};
// Lets gtest name each case in its output instead of printing the struct's bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}
class RevokeEdges : public RevokeInterception, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(RevokeEdges, TheNoticesTimeAndIdFollowTheWithdrawnMessage) {
    const EdgeCase& c = GetParam();
    start();
    auto message = say(host::fromContact("wxid_zhao03"), "x");
    // Overwritten after say, so the edge values replace kNine and the host-assigned id before the
    // revoke.
    message->createTime = c.createTime;
    message->serverId = c.serverId;
    app_->revokeLast(host::fromContact("wxid_zhao03"));
    auto kept = notice("wxid_zhao03");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->createTime, c.noticeTime);
    EXPECT_EQ(kept->serverId, c.noticeId);
}

constexpr auto kMaxTime = std::numeric_limits<unsigned int>::max();
constexpr auto kMaxId = std::numeric_limits<long long>::max();
// The time grows by one except at 0 and at its maximum, where it stays put; an id of 0, a negative
// id or the maximum leaves the notice's id unset. For example, 77 gives 78, but kMaxId has no room
// to grow.
INSTANTIATE_TEST_SUITE_P(, RevokeEdges,
                         ::testing::Values(EdgeCase{"Ordinary", kNine, 77, kNine + 1, 78},
                                           EdgeCase{"TimeZero", 0, 77, 0, 78},
                                           EdgeCase{"TimeAtTheTop", kMaxTime, 77, kMaxTime, 78},
                                           EdgeCase{"IdZero", kNine, 0, kNine + 1, 0},
                                           EdgeCase{"IdNegative", kNine, -3, kNine + 1, 0},
                                           EdgeCase{"IdAtTheTop", kNine, kMaxId, kNine + 1, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// A release lacking a piece: the module uses the alternative the host offers, or leaves the revoke to it.
struct MissingPiece {
    const char* name;
    // The classes or selectors removed from the host before the module loads.
    host::LeftOut leftOut;
    bool kept;         // the revoked message stays
    bool noticeShown;  // with the module's notice after it
    const char* who;   // the name the notice gives
};
void PrintTo(const MissingPiece& c, std::ostream* out) {
    *out << c.name;
}
class RevokeWithMissingPiece : public RevokeInterception,
                               public ::testing::WithParamInterface<MissingPiece> {};

// Three outcomes are checked in turn: the host took the message out, the module kept it without a
// notice, or the module kept it with a notice naming who.
TEST_P(RevokeWithMissingPiece, UsesWhatTheHostOffersOrPassesTheRevokeOn) {
    const MissingPiece& c = GetParam();
    start(c.leftOut);
    say(host::fromContact("wxid_zhao03"), "晚上吃什么");
    app_->revokeLast(host::fromContact("wxid_zhao03"));
    auto texts = chat("wxid_zhao03");
    // A message that is not kept means the module passed the revoke on, so only the host's own
    // text remains.
    if (!c.kept) {
        EXPECT_THAT(texts, ElementsAre("\"赵雪\" 撤回了一条消息"));
        return;
    }
    if (!c.noticeShown) {
        EXPECT_THAT(texts, ElementsAre("晚上吃什么"));
        return;
    }
    EXPECT_THAT(texts, ElementsAre("晚上吃什么", "✨ 2025-12-13 09:30:00 ✨\n“" + std::string(c.who) +
                                                     "” 撤回了一条消息\n晚上吃什么"));
}

// Builds a LeftOut that removes each given class and selector pair from the host.
host::LeftOut lacking(std::initializer_list<std::pair<std::string, std::string>> selectors) {
    host::LeftOut out;
    for (const auto& s : selectors) out.selectors.insert(s);
    return out;
}

// Where the host offers a second method, the module falls back to it and the outcome is unchanged:
// the shorter AddLocalMsg:MsgWrap:Time:, getContactForSearchByName:, currentContext, and a service
// lookup without MMContext's serviceCenter. Losing every contact lookup gives the generic name,
// and losing m_nsRemark gives the name the host's own text uses. Losing both insertions, or
// initWithMsgType:, keeps the message with no notice. Without any context, without
// GetMsg:n64SvrID:, or without the MMServiceCenter class, the revoke goes to the host.
INSTANTIATE_TEST_SUITE_P(
    , RevokeWithMissingPiece,
    ::testing::Values(
        MissingPiece{"NoFullInsertion",
                     lacking({{"CMessageMgr", "AddLocalMsg:MsgWrap:fixTime:NewMsgArriveNotify:"}}), true,
                     true, "小雪"},
        MissingPiece{"NoInsertionAtAll",
                     lacking({{"CMessageMgr", "AddLocalMsg:MsgWrap:fixTime:NewMsgArriveNotify:"},
                              {"CMessageMgr", "AddLocalMsg:MsgWrap:Time:"}}),
                     true, false, ""},
        MissingPiece{"NoContactByName", lacking({{"CContactMgr", "getContactByName:"}}), true, true, "小雪"},
        MissingPiece{
            "NoContactLookup",
            lacking({{"CContactMgr", "getContactByName:"}, {"CContactMgr", "getContactForSearchByName:"}}),
            true, true, "对方"},
        MissingPiece{"NoRemarkField", lacking({{"CContact", "m_nsRemark"}}), true, true, "赵雪"},
        MissingPiece{"NoMessageInit", lacking({{"CMessageWrap", "initWithMsgType:"}}), true, false, ""},
        MissingPiece{"NoActiveContext", lacking({{"MMContext", "activeUserContext"}}), true, true, "小雪"},
        MissingPiece{"NoContextAtAll",
                     lacking({{"MMContext", "activeUserContext"}, {"MMContext", "currentContext"}}), false,
                     false, ""},
        MissingPiece{"NoGetMsg", lacking({{"CMessageMgr", "GetMsg:n64SvrID:"}}), false, false, ""},
        MissingPiece{"NoContextServiceCenter", lacking({{"MMContext", "serviceCenter"}}), true, true, "小雪"},
        MissingPiece{"NoServiceCenterClass", host::LeftOut{{"MMServiceCenter"}, {}, {}}, false, false, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RevokeInterception, WithoutTheContextsUserNameTheOwnRevokeTestAsksTheContextClass) {
    // With MMContext's userName removed, the user's own revoke must still be recognised, so the
    // host's text appears rather than a notice.
    start(lacking({{"MMContext", "userName"}}));
    say(host::fromUser("wxid_zhao03"), "发错了");
    app_->revokeLast(host::fromUser("wxid_zhao03"));
    EXPECT_THAT(chat("wxid_zhao03"), ElementsAre("你撤回了一条消息"));
}

}  // namespace
