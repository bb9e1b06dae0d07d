// Opening a tapped notification's chat with the module loaded into the stand-in host: payloads that change
// nothing, the chat already open or another one, sessions that appear late or never, and both hooks firing
// for one tap.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/chat_screen.h"
#include "host/host.h"
#include "host/main_frame.h"
#include "host/notification_actions.h"
#include "platform/defaults/user_defaults.h"
#include "platform/device/device_clock.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/user_notifications/user_notification_center.h"

namespace {

// This is the defaults key for the switch; start() writes it only after the module has been
// loaded.
constexpr const char* kSwitch = "com.zephyrnook.pushPage.enabled";
// chen is the chat that gets tapped; zhao and wu are chats the user opens during the tests.
const std::string kChen = "wxid_chen02", kZhao = "wxid_zhao03", kWu = "wxid_wu04";

class NotificationRouting : public ::testing::Test {
protected:
    // A virtual clock lets dispatch::advance run every delayed attempt and retry
    // deterministically, without real waiting.
    void SetUp() override { dispatch::useVirtualClock(); }
    // A fresh host is created, then the module is loaded with RTLD_NOW so unresolved symbols fail
    // here with dlerror's text, and then the switch is set.
    void start(bool on = true) {
        app_ = std::make_unique<host::Host>();
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        NSUserDefaults::standardUserDefaults()->setBool(on, kSwitch);
    }
    // The main frame is cast to the host subclass that records openedChats and
    // opensWithoutSession.
    host::NewMainFrameViewController& frame() {
        return *objc::cast<host::NewMainFrameViewController>(&app_->mainFrame());
    }
    // The chats on the navigation stack, bottom first.
    std::vector<std::string> stack() {
        std::vector<std::string> chats;
        // Only chat screens are counted; other controllers on the stack are skipped, and a missing
        // userName reads as "".
        for (const auto& c : app_->navigation().viewControllers())
            if (auto* s = objc::cast<host::BaseMsgContentViewController>(c.get()))
                chats.push_back(stringValue(s->contact()->userName).value_or(""));
        return chats;
    }
    // Advancing one second lets the open's queued work finish before the test goes on.
    void open(const std::string& chat) {
        app_->openChat(chat);
        dispatch::advance(1);
    }
    // This asks the module's ZNPushPageHelper singleton, via the Objective-C runtime, how many
    // retries are pending; 0 means none are scheduled.
    long retryCount() {
        objc::Ref<> helper = objc::send<objc::Ref<>>(objc::getClass("ZNPushPageHelper"), "sharedHelper");
        return static_cast<long>(objc::send<long long>(helper.get(), "retryCount"));
    }

    std::unique_ptr<host::Host> app_;
};

// The payloads are: no "u" key, an empty "u", the user's own name and a number instead of a
// string. deliver must still report true for each, and after 5 s nothing is pushed or opened.
TEST_F(NotificationRouting, PayloadsThatChangeNothing) {
    start();
    auto deliver = [](objc::Ref<NSDictionary> info) {
        auto response = UNNotificationResponse::tapped("n", "t", "b", info.get(), device::now());
        return UNUserNotificationCenter::current()->deliver(response.get());
    };
    const objc::Ref<NSDictionary> payloads[] = {
        NSDictionary::make(),
        NSDictionary::make({{NSString::make("u"), NSString::make("")}}),
        NSDictionary::make(
            {{NSString::make("u"), NSString::make(app_->userName())}}),  // a login confirmation
        NSDictionary::make({{NSString::make("u"), NSNumber::integer(3)}}),
    };
    for (const auto& info : payloads) EXPECT_TRUE(deliver(info));  // the host's own handling completed
    dispatch::advance(5);
    EXPECT_TRUE(stack().empty());
    EXPECT_TRUE(frame().openedChats.empty());
    EXPECT_EQ(frame().opensWithoutSession, 0);
}

// The tap reaches both the app delegate and the actions manager, yet the chat is pushed once,
// opened once and handled once.
TEST_F(NotificationRouting, OpensTheChatOnceWhenBothHooksFire) {
    start();
    EXPECT_TRUE(app_->tapNotification(kChen, "在吗"));
    dispatch::advance(2);
    EXPECT_EQ(stack(), std::vector<std::string>{kChen});
    EXPECT_EQ(frame().openedChats, std::vector<std::string>{kChen});
    auto* actions = objc::cast<host::NotificationActionsMgr>(app_->appDelegate()->notificationActions.get());
    EXPECT_EQ(actions->handled, std::vector<std::string>{kChen});
}

// The app delegate's hook hears of the tap 0.4 s after the actions manager's, while sessions still load:
// it must neither leave a chat the user opened meanwhile nor start retries of its own.
struct BothHooksCase {
    const char* name;
    // This is the number of seconds after which the host's sessions become available.
    double sessionsLate;
    bool userOpensAChatMeanwhile;
    // These are the expected navigation stack and openedChats after ten seconds.
    std::vector<std::string> stack, opened;
};
// PrintTo gives gtest the case name instead of a byte dump of the struct.
void PrintTo(const BothHooksCase& c, std::ostream* os) {
    *os << c.name;
}
class BothHooksOfOneTap : public NotificationRouting, public ::testing::WithParamInterface<BothHooksCase> {};

// zhao is open before the tap. At 0.2 s, before the second hook at 0.4 s, the user may open wu.
// Ten seconds cover every retry, after which no retries may remain and no open may have happened
// without a session.
TEST_P(BothHooksOfOneTap, AreOneRouting) {
    const BothHooksCase& c = GetParam();
    start();
    open(kZhao);
    app_->makeSessionsLate(c.sessionsLate);
    app_->tapNotification(kChen, "在吗");
    dispatch::advance(0.2);
    if (c.userOpensAChatMeanwhile) app_->openChat(kWu);
    dispatch::advance(10);
    EXPECT_EQ(stack(), c.stack);
    EXPECT_EQ(frame().openedChats, c.opened);
    EXPECT_EQ(frame().opensWithoutSession, 0);
    EXPECT_EQ(retryCount(), 0);
}

// With sessions at 1 s, wu stays beneath the routed chen and chen is opened once. With sessions at
// 3.5 s, more than three seconds of retries have passed, so nothing opens and the stack is left
// empty.
INSTANTIATE_TEST_SUITE_P(
    NotificationRouting, BothHooksOfOneTap,
    ::testing::Values(BothHooksCase{"TheUsersChatStaysUnderTheRoutedOne", 1, true, {kWu, kChen}, {kChen}},
                      BothHooksCase{"OneSetOfRetries_ThreeSecondsInAll", 3.5, false, {}, {}}),
    [](const ::testing::TestParamInfo<BothHooksCase>& testCase) { return std::string(testCase.param.name); });

// A tap on the chat already on screen leaves the stack as it is. A tap on another chat leaves only
// that chat, with zhao gone.
TEST_F(NotificationRouting, TheChatOnScreenStaysAndAnotherMakesWay) {
    start();
    open(kZhao);
    app_->tapNotification(kZhao, "hi");
    dispatch::advance(2);
    EXPECT_EQ(stack(), std::vector<std::string>{kZhao});
    app_->tapNotification(kChen, "hi");
    dispatch::advance(2);
    EXPECT_EQ(stack(), std::vector<std::string>{kChen});
}

// At 1 s the sessions are still missing and retries are pending. By 4 s chen has been opened
// exactly once and no retries remain.
TEST_F(NotificationRouting, SessionsThatComeLateOpenTheChatOnce) {
    start();
    app_->makeSessionsLate(1.5);
    app_->tapNotification(kChen, "在吗");
    dispatch::advance(1);
    EXPECT_TRUE(stack().empty());
    EXPECT_GT(retryCount(), 0);
    dispatch::advance(3);
    EXPECT_EQ(frame().openedChats, std::vector<std::string>{kChen});
    EXPECT_EQ(retryCount(), 0);
}

// Ten seconds of retries against sessions due at 60 s end with nothing opened and no retry still
// pending.
TEST_F(NotificationRouting, SessionsThatNeverComeOpenNothing) {
    start();
    app_->makeSessionsLate(60);
    app_->tapNotification(kChen, "在吗");
    dispatch::advance(10);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(frame().opensWithoutSession, 0);  // no open call without a session
    EXPECT_EQ(retryCount(), 0);
}

// The first attempt already pops zhao by 0.5 s. wu is opened before the sessions arrive, and the
// routed chen is then pushed on top of it rather than replacing it.
TEST_F(NotificationRouting, RetriesLeaveAlone_TheChatTheUserOpenedMeanwhile) {
    start();
    open(kZhao);
    app_->makeSessionsLate(1);
    app_->tapNotification(kChen, "在吗");
    dispatch::advance(0.5);
    EXPECT_TRUE(stack().empty());  // the first attempt left the other chat
    open(kWu);                     // the user opens a chat while the sessions load
    dispatch::advance(3);
    EXPECT_EQ(stack(), (std::vector<std::string>{kWu, kChen}));
}

// With the switch off, the host still reports the tap as handled, but no chat is pushed.
TEST_F(NotificationRouting, SwitchOffLeavesTheHostsHandling) {
    start(false);
    EXPECT_TRUE(app_->tapNotification(kChen, "在吗"));
    dispatch::advance(2);
    EXPECT_TRUE(stack().empty());
}

}  // namespace
