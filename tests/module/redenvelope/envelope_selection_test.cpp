#include <gtest/gtest.h>

#include "module/redenvelope/envelope_selection.h"

namespace zn {
namespace {

const std::string kUser = "wxid_lin01";
const std::string kGroup = "20431@chatroom";

struct SelectionCase {
    const char* name;
    EnvelopeRoute route;
    EnvelopeSwitches switches;
    std::optional<EnvelopeSelection> expected;
};
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

EnvelopeSwitches on(bool personal, bool receiveSelf, std::vector<std::string> blackList = {}) {
    return {.autoReceive = true, .personal = personal, .receiveSelf = receiveSelf, .blackList = std::move(blackList)};
}

class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, FollowsTheSwitchesAndTheGroupList) {
    const SelectionCase& c = GetParam();
    auto selected = selectEnvelope(c.route, kUser, c.switches);
    ASSERT_EQ(selected.has_value(), c.expected.has_value());
    if (!selected) return;
    EXPECT_EQ(selected->isGroupSender, c.expected->isGroupSender);
    EXPECT_EQ(selected->sessionUserName, c.expected->sessionUserName);
}

INSTANTIATE_TEST_SUITE_P(
    Envelopes, Selection,
    ::testing::Values(
        SelectionCase{"GroupEnvelope", {kGroup, kUser}, on(false, false), EnvelopeSelection{false, kGroup}},
        SelectionCase{"MasterSwitchOff", {kGroup, kUser}, {.personal = true, .receiveSelf = true, .blackList = {}}, std::nullopt},
        SelectionCase{"ListedGroup", {kGroup, kUser}, on(true, true, {"1@chatroom", kGroup}), std::nullopt},
        SelectionCase{"UserIntoGroupWithoutReceiveSelf", {kUser, kGroup}, on(true, false), std::nullopt},
        SelectionCase{"UserIntoGroup", {kUser, kGroup}, on(false, true), EnvelopeSelection{true, kGroup}},
        SelectionCase{"UserIntoListedGroup", {kUser, kGroup}, on(true, true, {kGroup}), std::nullopt},
        SelectionCase{"OneToOneWithoutPersonal", {"wxid_zhao03", kUser}, on(false, true), std::nullopt},
        SelectionCase{"OneToOne", {"wxid_zhao03", kUser}, on(true, false), EnvelopeSelection{false, "wxid_zhao03"}},
        SelectionCase{"UserIntoOneToOne", {kUser, "wxid_zhao03"}, on(true, true), std::nullopt},
        SelectionCase{"UnknownSenderOneToOne", {std::nullopt, kUser}, on(true, false),
                      EnvelopeSelection{false, std::nullopt}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SelectionWithoutUserName, TreatsTheUsersOwnEnvelopeAsOneReceived) {
    // A contact without a user name cannot be matched, so the envelope reads as one the user received.
    EXPECT_FALSE(selectEnvelope({kUser, kGroup}, std::nullopt, on(false, true)));
    auto selected = selectEnvelope({kUser, kGroup}, std::nullopt, on(true, true));
    ASSERT_TRUE(selected);
    EXPECT_FALSE(selected->isGroupSender);
}

}  // namespace
}  // namespace zn
