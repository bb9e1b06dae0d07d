// One envelope's road with the module loaded into the stand-in host: the host adds the message, the module
// queries it through the host's logic service, the answer comes back on the main queue, and the open request
// goes out from a worker thread after the delay, timed on the virtual clock.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/hongbao_cgi.h"
#include "host/host.h"
#include "host/query_text.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/foundation.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* kAutoReceive = "com.zephyrnook.redEnvelop.autoReceive.enabled";
constexpr const char* kPersonal = "com.zephyrnook.redEnvelop.personal.enabled";
constexpr const char* kReceiveSelf = "com.zephyrnook.redEnvelop.receiveSelf.enabled";
constexpr const char* kSerial = "com.zephyrnook.redEnvelop.serialReceive.enabled";
constexpr const char* kDelay = "com.zephyrnook.redEnvelop.delaySeconds";
constexpr const char* kBlackList = "com.zephyrnook.redEnvelop.blackList";

const std::string kGroup = "20431@chatroom";
const std::string kFamily = "58812@chatroom";

// When each open request reached the host, on the virtual clock, and from which thread.
struct Open {
    double time;
    std::thread::id thread;
};
std::mutex opensMutex;
std::vector<Open> openTimes;
objc::Slot<void(objc::id)> previousOpen;
void timeOpen(objc::Object* self, objc::SEL cmd, objc::Object* request) {
    {
        std::lock_guard lock(opensMutex);
        openTimes.push_back({dispatch::now(), std::this_thread::get_id()});
    }
    previousOpen(self, cmd, request);
}

std::string item(const NSDictionary* dictionary, const char* key) {
    return stringValue(dictionary ? dictionary->objectForKey(key) : nullptr).value_or("<none>");
}

// Real threads act on their own time: wait for them on a condition, never for a fixed time.
template <class Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        else
            std::this_thread::yield();
    return true;
}

class EnvelopeRoad : public ::testing::Test {
protected:
    void SetUp() override { clock_ = &dispatch::useVirtualClock(); }

    void start(host::Description description = host::standardDescription()) {
        app_ = std::make_unique<host::Host>(std::move(description));
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        ASSERT_TRUE(
            objc::hookMessage("WCRedEnvelopesLogicMgr", "OpenRedEnvelopesRequest:", timeOpen, previousOpen));
        setSwitch(kAutoReceive, true);
    }

    void setSwitch(const char* key, bool on) { NSUserDefaults::standardUserDefaults()->setBool(on, key); }
    void setDelay(long long seconds) { NSUserDefaults::standardUserDefaults()->setInteger(seconds, kDelay); }

    host::WCRedEnvelopesLogicMgr& logic() { return app_->envelopeLogic(); }
    objc::Ref<> sharedQueue() {
        return objc::send<objc::Ref<>()>(objc::getClass("WCPLRedEnvelopParamQueue"), "sharedQueue");
    }
    bool recordsQueued() { return !objc::send<bool()>(sharedQueue(), "isEmpty"); }
    bool serialQueueIsEmpty() {
        objc::Ref<> manager =
            objc::send<objc::Ref<>()>(objc::getClass("WCPLRedEnvelopTaskManager"), "sharedManager");
        return objc::send<bool()>(manager, "serialQueueIsEmpty");
    }

    // Answers come on the main queue.
    void deliverAnswers() { dispatch::drainMainQueue(); }
    // Moves the clock once the operations expected are asleep on it, and waits for the opens due by then.
    void advanceUntilOpened(std::size_t sleepers, double seconds, std::size_t opensByThen) {
        ASSERT_TRUE(clock_->waitForSleepers(sleepers));
        dispatch::advance(seconds);
        ASSERT_TRUE(logic().waitForOpens(opensByThen));
    }
    std::vector<double> openedAt() {
        std::lock_guard lock(opensMutex);
        std::vector<double> times;
        for (const Open& open : openTimes) times.push_back(open.time);
        return times;
    }

    dispatch::VirtualClock* clock_ = nullptr;
    std::unique_ptr<host::Host> app_;
};

struct SelectionCase {
    const char* name;
    host::Origin origin;
    std::vector<const char*> switchesOn;  // besides the master switch
    bool queried;
    bool isGroupSender;
    std::string sessionUserName;
};
void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class EnvelopeSelection : public EnvelopeRoad, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(EnvelopeSelection, QueriesAndQueuesOnlyWhatTheSwitchesSelect) {
    const SelectionCase& c = GetParam();
    start();
    for (const char* key : c.switchesOn) setSwitch(key, true);
    NSUserDefaults::standardUserDefaults()->setObject(NSArray::make({NSString::make(kFamily)}), kBlackList);
    const host::Envelope envelope = host::envelope("1000039901");
    app_->addEnvelope(c.origin, envelope);

    EXPECT_THAT(app_->messageManager().messages(c.origin.chat), SizeIs(1)) << "the host handled it first";
    if (!c.queried) {
        EXPECT_THAT(logic().queries(), IsEmpty());
        EXPECT_FALSE(recordsQueued());
        return;
    }
    ASSERT_THAT(logic().queries(), SizeIs(1));
    EXPECT_TRUE(
        logic().queries()[0].request->isEqualToDictionary(host::queryRequest(host::nativeUrl(envelope))))
        << "the query the host sends when the user taps the envelope";
    objc::Ref<> record = objc::send<objc::Ref<>()>(sharedQueue(), "peek");
    EXPECT_EQ(boolValueOf(valueForKey(record, "isGroupSender")), c.isGroupSender);
    EXPECT_EQ(stringValue(valueForKey(record, "sessionUserName")), c.sessionUserName);
    EXPECT_EQ(stringValue(valueForKey(record, "sign")), envelope.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Host, EnvelopeSelection,
    ::testing::Values(
        SelectionCase{"InAGroup", host::fromMember(kGroup, "wxid_chen02"), {}, true, false, kGroup},
        SelectionCase{"InAListedGroupWithEverySwitchOn",
                      host::fromMember(kFamily, "wxid_wu04"),
                      {kPersonal, kReceiveSelf},
                      false,
                      false,
                      ""},
        SelectionCase{
            "ByTheUserIntoAGroupWithoutReceiveSelf", host::fromUser(kGroup), {kPersonal}, false, false, ""},
        SelectionCase{"ByTheUserIntoAGroup", host::fromUser(kGroup), {kReceiveSelf}, true, true, kGroup},
        SelectionCase{
            "OneToOneWithoutPersonal", host::fromContact("wxid_zhao03"), {kReceiveSelf}, false, false, ""},
        SelectionCase{"OneToOne", host::fromContact("wxid_zhao03"), {kPersonal}, true, false, "wxid_zhao03"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EnvelopeRoad, AnAppMessageWithoutAPaymentLinkIsLeftAlone) {
    start();
    setSwitch(kPersonal, true);
    auto message =
        host::CMessageWrap::make(49, "wxid_zhao03", app_->userName(), "<msg><appmsg>链接</appmsg></msg>");
    message->payInfo = host::WCPayInfoItem::make(host::nativeUrl(host::envelope("1000039902")));
    app_->addMessage("wxid_zhao03", message);
    app_->addText(host::fromContact("wxid_zhao03"), "wxpay:// in a text message");
    EXPECT_THAT(logic().queries(), IsEmpty());
    EXPECT_FALSE(recordsQueued());
}

TEST_F(EnvelopeRoad, APaymentLinkThatIsNotAReceiveLinkIsNeitherQueriedNorQueued) {
    start();
    setSwitch(kPersonal, true);
    auto message = host::CMessageWrap::make(
        49, "wxid_zhao03", app_->userName(),
        "<msg><appmsg><url>wxpay://c2cbizmessagehandler/transfer</url></appmsg></msg>");
    message->payInfo = host::WCPayInfoItem::make(
        "wxpay://c2cbizmessagehandler/transfer/"
        "receivetransfer?channelid=1&msgtype=1&sendid=1000039913&sign=s");
    app_->addMessage("wxid_zhao03", message);
    EXPECT_THAT(logic().queries(), IsEmpty());
    EXPECT_FALSE(recordsQueued());
}

// The host answers its other requests through the same callback; an open's answer (command 4) is not a
// query's.
TEST_F(EnvelopeRoad, TheAnswerToAnOpenLeavesTheQueuedRecordsAlone) {
    start();
    setSwitch(kSerial, true);  // what is accepted waits on the serial queue, where the test can see it
    setDelay(1);
    // An envelope the user opened earlier: its answer reaches the main queue ahead of the next query's.
    logic().open(host::queryRequest(host::nativeUrl(host::envelope("1000039914"))));
    app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), host::envelope("1000039915"));
    ASSERT_TRUE(recordsQueued());

    deliverAnswers();
    EXPECT_THAT(logic().handledAnswers(), SizeIs(2)) << "the open's answer, then the query's";
    EXPECT_FALSE(recordsQueued()) << "the query's own answer took the record";
    EXPECT_FALSE(serialQueueIsEmpty()) << "and accepted it: the open's answer had left it there";
}

TEST_F(EnvelopeRoad, AHostWithoutItsJSONConversionAcceptsNoAnswer) {
    host::Description description = host::standardDescription();
    description.leftOut.selectors = {{"NSString", "JSONDictionary"}};
    start(description);
    setSwitch(kSerial, true);
    app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), host::envelope("1000039916"));
    ASSERT_TRUE(recordsQueued());
    deliverAnswers();
    EXPECT_FALSE(recordsQueued()) << "the answer took its record";
    EXPECT_TRUE(serialQueueIsEmpty()) << "but gave no fields, so nothing was scheduled";
    EXPECT_THAT(logic().opens(), IsEmpty());
}

TEST_F(EnvelopeRoad, TwoEnvelopesAnsweredInOrderAreEachOpenedWithTheirOwnTimingIdentifier) {
    start();
    app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), host::envelope("1000039903"));
    app_->addEnvelope(host::fromMember(kGroup, "wxid_zhao03"), host::envelope("1000039904"));
    deliverAnswers();
    ASSERT_TRUE(logic().waitForOpens(2));

    const auto queries = logic().queries();
    for (const auto& open : logic().opens()) {
        const std::size_t i = item(open, "sendId") == "1000039903" ? 0 : 1;
        EXPECT_EQ(item(open, "sendId"), item(queries[i].request, "sendId"));
        EXPECT_EQ(item(open, "timingIdentifier"), queries[i].timingIdentifier);
        EXPECT_EQ(item(open, "nativeUrl"), item(queries[i].request, "nativeUrl"));
        EXPECT_EQ(item(open, "sessionUserName"), kGroup);
        EXPECT_EQ(item(open, "nickName"), app_->description().account.nickName);
        EXPECT_EQ(item(open, "headImg"), app_->description().account.headImageUrl);
        EXPECT_EQ(open->count(), 8u);
    }
    EXPECT_NE(item(logic().opens()[0], "sendId"), item(logic().opens()[1], "sendId"));
    EXPECT_FALSE(recordsQueued());
}

TEST_F(EnvelopeRoad, ADelayOfZeroOpensAtOnceFromAWorkerThread) {
    start();
    app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), host::envelope("1000039905"));
    deliverAnswers();
    ASSERT_TRUE(logic().waitForOpens(1));
    std::lock_guard lock(opensMutex);
    ASSERT_THAT(openTimes, SizeIs(1));
    EXPECT_EQ(openTimes[0].time, 0.0);
    EXPECT_NE(openTimes[0].thread, std::this_thread::get_id());
}

TEST_F(EnvelopeRoad, AUrlWithoutASendIdIsQueriedWithoutOneAndOpenedWithAnEmptyOne) {
    start();
    app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), host::envelope(""));
    ASSERT_THAT(logic().queries(), SizeIs(1));
    EXPECT_EQ(logic().queries()[0].request->objectForKey("sendId"), nullptr);
    EXPECT_EQ(valueForKey(objc::send<objc::Ref<>()>(sharedQueue(), "peek"), "sendId"), nullptr);
    deliverAnswers();
    ASSERT_TRUE(logic().waitForOpens(1));
    EXPECT_EQ(item(logic().opens()[0], "sendId"), "");
}

TEST_F(EnvelopeRoad, SerialModeOpensOneAtATimeAndMakesTheFollowersWaitFiveSeconds) {
    start();
    setSwitch(kSerial, true);
    setDelay(2);
    for (const char* id : {"1000039906", "1000039907", "1000039908"})
        app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), host::envelope(id));
    deliverAnswers();  // all three answers at once

    advanceUntilOpened(1, 2, 1);
    advanceUntilOpened(1, 4.9, 1);  // the second is still asleep
    advanceUntilOpened(1, 0.1, 2);
    advanceUntilOpened(1, 5, 3);
    EXPECT_THAT(openedAt(), ElementsAre(2.0, 7.0, 12.0));
    std::vector<std::string> order;
    for (const auto& open : logic().opens()) order.push_back(item(open, "sendId"));
    EXPECT_THAT(order, ElementsAre("1000039906", "1000039907", "1000039908"));
}

TEST_F(EnvelopeRoad, AHandOpenedEnvelopeTakesTheQueuedRecordAndFailsItsSign) {
    start();
    setSwitch(kSerial, true);  // whatever is accepted waits on the serial queue, where the test can see it
    setDelay(1);
    setSwitch(kAutoReceive, false);
    auto tapped = app_->addEnvelope(host::fromMember(kGroup, "wxid_zhao03"), host::envelope("1000039909"));
    setSwitch(kAutoReceive, true);
    app_->openEnvelopeByHand(tapped);
    app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), host::envelope("1000039910"));
    ASSERT_THAT(logic().queries(), SizeIs(2));

    deliverAnswers();
    EXPECT_THAT(logic().handledAnswers(), SizeIs(2)) << "the host's own handler saw both answers";
    EXPECT_FALSE(recordsQueued()) << "the hand-opened answer took the record; the later one found none";
    EXPECT_TRUE(serialQueueIsEmpty()) << "nothing was scheduled";
}

struct RejectionCase {
    const char* name;
    host::AnswerMode mode;
};
void PrintTo(const RejectionCase& c, std::ostream* out) {
    *out << c.name;
}

class RejectedAnswer : public EnvelopeRoad, public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(RejectedAnswer, DropsTheRecordAndOpensNothing) {
    start();
    setSwitch(kSerial, true);
    setDelay(1);
    logic().setAnswerMode(GetParam().mode);
    app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), host::envelope("1000039911"));
    ASSERT_TRUE(recordsQueued());
    deliverAnswers();
    EXPECT_FALSE(recordsQueued());
    EXPECT_TRUE(serialQueueIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Host, RejectedAnswer,
    ::testing::Values(RejectionCase{"AlreadyReceived", host::AnswerMode::alreadyReceived},
                      RejectionCase{"NoneLeft", host::AnswerMode::allTaken},
                      RejectionCase{"NoTimingIdentifier", host::AnswerMode::withoutTimingIdentifier},
                      RejectionCase{"NotJSON", host::AnswerMode::notJSON}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EnvelopeRoad, WithoutALogicServiceTheRecordIsStillQueuedAndItsOperationFinishes) {
    host::Description description = host::standardDescription();
    description.leftOut.services = {"WCRedEnvelopesLogicMgr"};
    start(description);
    setSwitch(kSerial, true);
    const host::Envelope envelope = host::envelope("1000039912");
    app_->addEnvelope(host::fromMember(kGroup, "wxid_chen02"), envelope);
    EXPECT_THAT(logic().queries(), IsEmpty()) << "no service to query through";
    ASSERT_TRUE(recordsQueued());

    // The server's answer reaches the logic object all the same; opening finds no service.
    auto request = host::HongbaoRequest::make(
        host::kQueryCommand, host::encodeQuery(host::queryRequest(host::nativeUrl(envelope))));
    auto response = host::HongbaoResponse::make(
        host::kQueryCommand, R"({"receiveStatus":0,"hbStatus":2,"timingIdentifier":"t-12"})");
    objc::send<void(objc::id, objc::id)>(&logic(), "OnWCToHongbaoCommonResponse:Request:", response.get(),
                                         request.get());
    EXPECT_FALSE(recordsQueued());
    EXPECT_TRUE(eventually([&] { return serialQueueIsEmpty(); })) << "the operation finished";
    EXPECT_THAT(logic().opens(), IsEmpty());
}

}  // namespace
