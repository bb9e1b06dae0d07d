// The texts of a kept revoke, from the revoke system message to the notice's lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "module/chat/revoke_text.h"
#include "platform/text/utf16.h"

namespace zn::revoke {
namespace {

using ::testing::Optional;

// Checks each helper that turns a revoke's system message into a notice: pulling out marked text,
// reading the chat and id, cleaning and labelling the withdrawn content, choosing a name, and
// building the notice's text, time and id. Most tests pair inputs with expected results in a table
// and name the failing input in the message. For between, both markers are searched from the
// start, so a close before the first open fails even when a valid pair follows, and empty markers
// or empty text between them give nothing.
TEST(RevokeText, BetweenTakesTheTextInsideTheFirstMarkers) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {"<a>x</a>", "x"},          {"<a>x</a><a>y</a>", "x"},
        {"</a><a>x", std::nullopt},  // the first close comes before the open
        {"<a></a>", std::nullopt},   // never empty
        {"<a>x", std::nullopt},     {"x</a>", std::nullopt},
        {"", std::nullopt},         {"</a>x<a>y</a>", std::nullopt},  // searched from the start, both
    };
    for (const Case& c : cases) EXPECT_EQ(between(c.text, "<a>", "</a>"), c.expected) << c.text;
    EXPECT_EQ(between("<a>x</a>", "", "</a>"), std::nullopt);
    EXPECT_EQ(between("<a>x</a>", "<a>", ""), std::nullopt);
}

TEST(RevokeText, ARevokeNamesItsChatAndTheWithdrawnId) {
    auto target = revokeTarget(
        "<sysmsg><revokemsg><session>20431@chatroom</session><newmsgid>7100000000000000003"
        "</newmsgid></revokemsg></sysmsg>");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->session, "20431@chatroom");
    EXPECT_EQ(target->serverId, 7100000000000000003LL);
    // Reading skips the leading space and stops at the first non-digit, so " -12x" gives -12.
    EXPECT_EQ(revokeTarget("<session>a</session><newmsgid> -12x</newmsgid>")->serverId, -12)
        << "read leniently";
    // Each of these lacks a usable session or id: markers reversed, an empty id, no session, and
    // an empty session.
    for (const char* broken :
         {"<session>a</session></newmsgid>1<newmsgid>", "<session>a</session><newmsgid></newmsgid>",
          "<newmsgid>1</newmsgid>", "<session></session><newmsgid>1</newmsgid>"})
        EXPECT_EQ(revokeTarget(broken), std::nullopt) << broken;
}

// Surrounding spaces are trimmed and matching quote pairs come off layer by layer, including the
// spaces between layers; a text that is only one pair stays as it was, and unmatched or mixed
// marks stay too.
TEST(RevokeText, QuotesComeOffPairByPair) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {" \"陈一鸣\" ", "陈一鸣"},
        {"“「陈一鸣」”", "陈一鸣"},
        {"“ 『x』 ”", "x"},
        {"'a'", "a"},
        {"‘a’", "a"},
        {"\"\"", "\"\""},  // only the two marks: kept
        {"“a」", "“a」"},  // marks of different pairs
        {"\"a", "\"a"},
        {"a", "a"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(stripQuotes(c.text), c.expected) << c.text;
}

// Line breaks of any kind and runs of spaces become one space, the ends are trimmed, and text
// longer than 120 UTF-16 units is cut to 120 with "..." appended.
TEST(RevokeText, ContentIsSummarisedOnOneLineAndCutAt120Units) {
    EXPECT_EQ(cleanedContent("  第一行\r\n第二行\n\n第三行\r第四行   end "),
              "第一行 第二行 第三行 第四行 end");
    const std::string exactly(120, 'a');
    EXPECT_EQ(cleanedContent(exactly), exactly);
    EXPECT_EQ(cleanedContent(std::string(200, 'b')), std::string(120, 'b') + "...");
    // A pair that would straddle the cut stays out whole rather than leave half a character.
    const std::string straddling = std::string(119, 'c') + "😀" + "tail";
    const std::string cut = cleanedContent(straddling);
    EXPECT_EQ(cut, std::string(119, 'c') + "...");
    EXPECT_TRUE(text::isValidUtf8(cut));
    EXPECT_EQ(cleanedContent(std::string(118, 'd') + "😀" + "tail"), std::string(118, 'd') + "😀...");
}

// Kind 1 shows its cleaned content, or a label when that is blank or absent; the other listed
// kinds show a fixed label whatever their content, and kind 42 shows its content or a generic
// label.
TEST(RevokeText, TheSummaryLabelsEachKind) {
    struct Case {
        std::uint32_t kind;
        std::optional<std::string> content;
        const char* expected;
    } cases[] = {
        {1, "几点 \n 出发", "几点 出发"}, {1, "  ", "[文本消息]"},        {1, std::nullopt, "[文本消息]"},
        {3, "<img/>", "[图片消息]"},      {34, "", "[语音消息]"},         {43, "", "[视频消息]"},
        {47, "", "[表情消息]"},           {48, "", "[位置消息]"},         {49, "wxpay://", "[分享消息]"},
        {62, "", "[小视频消息]"},         {42, "名片 内容", "名片 内容"}, {42, "", "[非文本消息]"},
    };
    for (const Case& c : cases) EXPECT_EQ(summary(c.kind, c.content), c.expected) << c.kind;
}

// In private chats the name is the first of ContactNames' three fields that is present and
// non-empty, in order, and the group text is ignored; otherwise a fallback is used. In groups, the
// quoted name in the CDATA text wins once its quotes are stripped; without it the contact's fields
// are used, and a blank name with no contact gives the group fallback. A name made only of quotes
// keeps them, because stripQuotes leaves a bare pair alone.
TEST(RevokeText, TheRevokerIsNamedByTheContactOrByTheGroupsText) {
    const std::string group = "<replacemsg><![CDATA[\"陈一鸣\" 撤回了一条消息]]></replacemsg>";
    const std::string nested = "<![CDATA[“「陈一鸣」”撤回了一条消息]]>";
    const ContactNames full{"老陈", "陈一鸣", "wxid_chen02"};
    struct Case {
        const char* name;
        std::optional<ContactNames> contact;
        bool group;
        std::string content;
        const char* expected;
    } cases[] = {
        {"remark first", full, false, group, "老陈"},
        {"empty remark", ContactNames{"", "陈一鸣", "wxid_chen02"}, false, "", "陈一鸣"},
        {"no remark field", ContactNames{std::nullopt, "陈一鸣", "wxid_chen02"}, false, "", "陈一鸣"},
        {"user name last", ContactNames{"", "", "wxid_chen02"}, false, "", "wxid_chen02"},
        {"no user name", ContactNames{"", "", std::nullopt}, false, "", "对方"},
        {"no contact", std::nullopt, false, "", "对方"},
        {"group text", ContactNames{"", "周末爬山群", "20431@chatroom"}, true, group, "陈一鸣"},
        {"nested quotes", std::nullopt, true, nested, "陈一鸣"},
        {"group nickname", ContactNames{"", "周末爬山群", "20431@chatroom"}, true, "<x/>", "周末爬山群"},
        {"group user name", ContactNames{"", "", "20431@chatroom"}, true, "", "20431@chatroom"},
        {"group unknown", std::nullopt, true, "<![CDATA[ 撤回了一条消息]]>", "群成员"},
        {"only quotes", std::nullopt, true, "<![CDATA[\"\" 撤回了一条消息]]>", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(revokerName(c.contact, c.group, c.content), c.expected) << c.name;
}

TEST(RevokeText, TheNoticeSaysWhenWhoAndWhat) {
    EXPECT_EQ(noticeText("2026-12-13 09:30:00", "陈一鸣", "出发了吗"),
              "✨ 2026-12-13 09:30:00 ✨\n“陈一鸣” 撤回了一条消息\n出发了吗");
    // Empty inputs leave the time slot empty but put fallback texts in place of the name and the
    // content.
    EXPECT_EQ(noticeText("", "", ""), "✨  ✨\n“对方” 撤回了一条消息\n[消息内容不可用]");
}

TEST(RevokeText, TheNoticeFollowsTheWithdrawnMessage) {
    constexpr auto kMaxTime = std::numeric_limits<std::uint32_t>::max();
    constexpr auto kMaxId = std::numeric_limits<long long>::max();
    // The time grows by one second except at 0, which stays 0, and at the maximum, which does not
    // wrap; the id grows by one only when it is positive and below the maximum.
    EXPECT_EQ(noticeCreateTime(1765600000), 1765600001u);
    EXPECT_EQ(noticeCreateTime(0), 0u);
    EXPECT_EQ(noticeCreateTime(kMaxTime), kMaxTime);
    EXPECT_THAT(noticeServerId(1), Optional(2LL));
    EXPECT_THAT(noticeServerId(kMaxId - 1), Optional(kMaxId));
    EXPECT_EQ(noticeServerId(kMaxId), std::nullopt) << "one more would overflow";
    EXPECT_EQ(noticeServerId(0), std::nullopt);
    EXPECT_EQ(noticeServerId(-4), std::nullopt);
}

}  // namespace
}  // namespace zn::revoke
