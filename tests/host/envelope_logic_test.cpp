#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/hongbao_cgi.h"
#include "host/host.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"

namespace host {
namespace {

using objc::Ref;
using ::testing::ElementsAre;
using ::testing::SizeIs;

struct Answer {
    long command;
    std::string answerText;
    std::string requestText;
};

std::vector<Answer> answers;
objc::Slot<void(objc::id, objc::id)> previousResponse;

std::string bufferText(const objc::Object* holder, const char* key) {
    Ref<> buffer = objc::send<Ref<>>(holder, key);
    auto* data = objc::cast<NSData>(objc::send<Ref<>>(buffer, "buffer").get());
    return data ? std::string(data->view()) : std::string();
}

void watchResponse(objc::Object* self, objc::SEL cmd, objc::Object* response, objc::Object* request) {
    previousResponse(self, cmd, response, request);
    answers.push_back({objc::send<long>(response, "cgiCmdid"), bufferText(response, "retText"),
                       bufferText(request, "reqText")});
}

Ref<NSDictionary> decoded(std::string_view text) {
    return objc::cast<NSDictionary>(objc::send<Ref<>>(
        objc::getClass("WCBizUtil"), "dictionaryWithDecodedComponets:separator:", NSString::make(text).get(),
        NSString::make("&").get()));
}

Ref<NSDictionary> parsedJSON(const std::string& text) {
    return objc::cast<NSDictionary>(objc::send<Ref<>>(NSString::make(text), "JSONDictionary"));
}

std::string item(const NSDictionary* items, const char* key) {
    return stringValue(items ? items->objectForKey(key) : nullptr).value_or("<none>");
}

class EnvelopeLogic : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(objc::hookMessage("WCRedEnvelopesLogicMgr", "OnWCToHongbaoCommonResponse:Request:",
                                      watchResponse, previousResponse));
    }

    void query(const Envelope& e) {
        objc::send<void(objc::id)>(&logic(),
                                   "ReceiverQueryRedEnvelopesRequest:", queryRequest(nativeUrl(e)).get());
    }
    WCRedEnvelopesLogicMgr& logic() { return app.envelopeLogic(); }

    Host app;
};

TEST_F(EnvelopeLogic, QueriesAreAnsweredLaterOnTheMainQueueInTheOrderTheyCame) {
    Envelope first = envelope("1000039901"), second = envelope("1000039902");
    second.sign = "Zm9v+YmFy/cXV4=";  // a sign that needs percent-encoding on its way through
    query(first);
    query(second);
    EXPECT_TRUE(answers.empty()) << "answers come asynchronously";

    dispatch::drainMainQueue();
    ASSERT_THAT(answers, SizeIs(2));
    const auto queries = logic().queries();
    for (std::size_t i = 0; i < 2; ++i) {
        const Envelope& sent = i == 0 ? first : second;
        EXPECT_EQ(answers[i].command, kQueryCommand);
        auto json = parsedJSON(answers[i].answerText);
        EXPECT_EQ(item(json, "sendId"), sent.sendId);
        EXPECT_EQ(item(json, "timingIdentifier"), queries[i].timingIdentifier);

        auto request = decoded(answers[i].requestText);
        EXPECT_EQ(item(request, "nativeUrl"), nativeUrl(sent));
        auto url = item(request, "nativeUrl");
        auto urlItems = decoded(std::string_view(url).substr(kEnvelopeUrlPrefix.size()));
        EXPECT_EQ(item(urlItems, "sign"), sent.sign);
        EXPECT_EQ(item(urlItems, "sendid"), sent.sendId);
    }
    EXPECT_NE(queries[0].timingIdentifier, queries[1].timingIdentifier);
    EXPECT_THAT(logic().handledAnswers(), ElementsAre(answers[0].answerText, answers[1].answerText))
        << "the app's own handler ran under the hook";
}

struct ModeCase {
    AnswerMode mode;
    const char* name;
    long long receiveStatus;
    long long hbStatus;
    bool hasTimingIdentifier;
};

class AnswerModes : public EnvelopeLogic, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AnswerModes, ShapeTheNextAnswers) {
    const ModeCase& c = GetParam();
    logic().setAnswerMode(c.mode);
    query(envelope("1000039903"));
    dispatch::drainMainQueue();
    ASSERT_THAT(answers, SizeIs(1));
    auto json = parsedJSON(answers[0].answerText);
    ASSERT_TRUE(json);
    EXPECT_EQ(integerValueOf(json->objectForKey("receiveStatus")), c.receiveStatus);
    EXPECT_EQ(integerValueOf(json->objectForKey("hbStatus")), c.hbStatus);
    EXPECT_EQ(json->objectForKey("timingIdentifier") != nullptr, c.hasTimingIdentifier);
    EXPECT_EQ(logic().queries()[0].timingIdentifier.empty(), !c.hasTimingIdentifier);
}

INSTANTIATE_TEST_SUITE_P(
    Host, AnswerModes,
    ::testing::Values(ModeCase{AnswerMode::openable, "openable", 0, 2, true},
                      ModeCase{AnswerMode::alreadyReceived, "alreadyReceived", 2, 2, true},
                      ModeCase{AnswerMode::allTaken, "allTaken", 0, 4, true},
                      ModeCase{AnswerMode::withoutTimingIdentifier, "noTiming", 0, 2, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EnvelopeLogic, AnAnswerThatIsNotJSONStillArrivesWithItsRequest) {
    logic().setAnswerMode(AnswerMode::notJSON);
    query(envelope("1000039904"));
    dispatch::drainMainQueue();
    ASSERT_THAT(answers, SizeIs(1));
    EXPECT_EQ(answers[0].command, kQueryCommand);
    EXPECT_FALSE(answers[0].answerText.empty());
    EXPECT_EQ(parsedJSON(answers[0].answerText), nullptr);
    EXPECT_EQ(item(decoded(answers[0].requestText), "sendId"), "1000039904");
}

TEST_F(EnvelopeLogic, OpenRequestsFromWorkerThreadsAreRecordedAndAnsweredOnTheMainQueue) {
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([this, i] {
            auto params = NSDictionary::make({{NSString::make("sendId"), NSString::make(std::to_string(i))}});
            objc::send<void(objc::id)>(&logic(), "OpenRedEnvelopesRequest:", params.get());
        });
    EXPECT_TRUE(logic().waitForOpens(3));
    for (auto& w : workers) w.join();
    EXPECT_THAT(logic().opens(), SizeIs(3));
    EXPECT_TRUE(answers.empty()) << "answers come asynchronously";

    dispatch::drainMainQueue();
    ASSERT_THAT(answers, SizeIs(3)) << "through the same callback as a query's";
    std::set<std::string> sendIds;
    for (const auto& answer : answers) {
        EXPECT_EQ(answer.command, kOpenCommand);
        sendIds.insert(item(parsedJSON(answer.answerText), "sendId"));
    }
    EXPECT_EQ(sendIds, (std::set<std::string>{"0", "1", "2"}));
}

TEST_F(EnvelopeLogic, TappingAnEnvelopeSendsTheAppsOwnQueryForIt) {
    auto message = app.addEnvelope(fromMember("20431@chatroom", "wxid_chen02"), envelope("1000039905"));
    app.openEnvelopeByHand(message);
    ASSERT_THAT(logic().queries(), SizeIs(1));
    const auto request = logic().queries()[0].request;
    EXPECT_EQ(item(request, "sendId"), "1000039905");
    EXPECT_EQ(item(request, "nativeUrl"), nativeUrl(envelope("1000039905")));
    EXPECT_EQ(item(request, "agreeDuty"), "0");
}

TEST_F(EnvelopeLogic, AnEnvelopeMessageCarriesItsNativeUrlInContentAndPayInfo) {
    Envelope e = envelope("");
    auto message = app.addEnvelope(fromContact("wxid_zhao03"), e);
    EXPECT_EQ(integerValueOf(valueForKey(message, "m_uiMessageType")), 49);
    EXPECT_NE(message->content->utf8().find("wxpay://"), std::string::npos);
    Ref<> payInfo = valueForKey(message, "m_oWCPayInfoItem");
    std::string url = stringValue(objc::send<Ref<>>(payInfo, "m_c2cNativeUrl")).value_or("");
    ASSERT_TRUE(url.starts_with(kEnvelopeUrlPrefix));
    auto items = decoded(std::string_view(url).substr(kEnvelopeUrlPrefix.size()));
    EXPECT_EQ(item(items, "sign"), e.sign);
    EXPECT_EQ(items->objectForKey("sendid"), nullptr) << "an envelope without a send id";
    EXPECT_EQ(queryRequest(url)->objectForKey("sendId"), nullptr);
}

}  // namespace
}  // namespace host
