#include <gtest/gtest.h>

#include "module/redenvelope/answer_acceptance.h"
#include "platform/formats/json.h"

namespace zn {
namespace {

QueryAnswer parsed(const char* json) { return QueryAnswer::from(formats::JSONDictionary(json)); }

TEST(QueryAnswerFields, ReadTheStatusesAndTheTimingIdentifier) {
    QueryAnswer answer = parsed(R"({"receiveStatus":2,"hbStatus":"4","timingIdentifier":"t-9"})");
    EXPECT_EQ(answer.receiveStatus, 2);
    EXPECT_EQ(answer.hbStatus, 4);
    EXPECT_EQ(answer.timingIdentifier, "t-9");

    for (const char* withoutTiming : {R"({"timingIdentifier":""})", R"({"timingIdentifier":17})", "[1]", "busy"})
        EXPECT_FALSE(parsed(withoutTiming).timingIdentifier) << withoutTiming;
}

struct AcceptanceCase {
    const char* name;
    QueryAnswer answer;
    QuerySigns signs;
    bool autoReceive;
    bool accepted;
};
void PrintTo(const AcceptanceCase& c, std::ostream* out) { *out << c.name; }

const QueryAnswer kOpenable{0, 2, "t-1"};
const QuerySigns kSameSign{"c2lnbg==", "c2lnbg=="};

class Acceptance : public ::testing::TestWithParam<AcceptanceCase> {};

TEST_P(Acceptance, OpensOnlyAnOpenableAnswerToTheEnvelopesOwnQuery) {
    const AcceptanceCase& c = GetParam();
    auto timing = acceptedTimingIdentifier(c.answer, c.signs, c.autoReceive);
    EXPECT_EQ(timing.has_value(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(timing, c.answer.timingIdentifier);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Acceptance,
    ::testing::Values(AcceptanceCase{"Openable", kOpenable, kSameSign, true, true},
                      AcceptanceCase{"AlreadyReceived", {2, 2, "t-1"}, kSameSign, true, false},
                      AcceptanceCase{"NoneLeft", {0, 4, "t-1"}, kSameSign, true, false},
                      AcceptanceCase{"NoTimingIdentifier", {0, 2, std::nullopt}, kSameSign, true, false},
                      AcceptanceCase{"MasterSwitchTurnedOff", kOpenable, kSameSign, false, false},
                      AcceptanceCase{"AnotherEnvelopesSign", kOpenable, {"c2lnbg==", "b3RoZXI="}, true, false},
                      AcceptanceCase{"RequestWithoutSign", kOpenable, {"c2lnbg==", std::nullopt}, true, false},
                      AcceptanceCase{"NeitherHasASign", kOpenable, {std::nullopt, std::nullopt}, true, false},
                      AcceptanceCase{"BothSignsEmpty", kOpenable, {"", ""}, true, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zn
