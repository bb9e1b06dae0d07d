#include "module/chat/revoke_text.h"

#include <array>
#include <limits>
#include <utility>

#include "platform/foundation/nsstring.h"
#include "platform/text/trim.h"
#include "platform/text/utf16.h"

namespace zn::revoke {
namespace {

constexpr std::size_t kSummaryLength = 120;
constexpr std::string_view kRevokedSuffix = "撤回了一条消息";

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kQuotePairs = {{
    {"\"", "\""},
    {"'", "'"},
    {"\u201C", "\u201D"},
    {"\u2018", "\u2019"},
    {"\u300C", "\u300D"},
    {"\u300E", "\u300F"},
}};

std::string trimmed(std::string_view text) {
    return std::string(text::trimWhitespaceAndNewlines(text));
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::optional<std::string> nonEmpty(const std::optional<std::string>& text) {
    return text && !text->empty() ? text : std::nullopt;
}

}  // namespace

std::optional<std::string> between(std::string_view text, std::string_view open, std::string_view close) {
    if (text.empty() || open.empty() || close.empty()) return std::nullopt;
    const auto openAt = text.find(open), closeAt = text.find(close);
    if (openAt == std::string_view::npos || closeAt == std::string_view::npos) return std::nullopt;
    const auto start = openAt + open.size();
    if (closeAt <= start) return std::nullopt;
    return std::string(text.substr(start, closeAt - start));
}

std::optional<RevokeTarget> revokeTarget(std::string_view content) {
    auto session = between(content, "<session>", "</session>");
    auto id = between(content, "<newmsgid>", "</newmsgid>");
    if (!session || !id) return std::nullopt;
    // Read as the platform reads a number from text: leading digits, the rest ignored.
    return RevokeTarget{*session, NSString::make(*id)->longLongValue()};
}

std::string stripQuotes(std::string_view input) {
    std::string text = trimmed(input);
    for (bool stripped = true; stripped && text::utf16Length(text) >= 2;) {
        stripped = false;
        for (const auto& [open, close] : kQuotePairs) {
            if (text.starts_with(open) && text.ends_with(close) && text.size() > open.size() + close.size()) {
                text = trimmed(
                    std::string_view(text).substr(open.size(), text.size() - open.size() - close.size()));
                stripped = true;
                break;
            }
        }
    }
    return text;
}

std::string cleanedContent(std::string_view content) {
    std::string text(content);
    replaceAll(text, "\r\n", " ");
    replaceAll(text, "\n", " ");
    replaceAll(text, "\r", " ");
    text = trimmed(text);
    while (text.find("  ") != std::string::npos) replaceAll(text, "  ", " ");
    if (text::utf16Length(text) <= kSummaryLength) return text;
    // An index inside a surrogate pair lands on the pair's start, so the cut keeps the pair out whole.
    return text.substr(0, text::utf8OffsetOfUtf16Index(text, kSummaryLength)) + "...";
}

std::string summary(std::uint32_t kind, const std::optional<std::string>& content) {
    switch (kind) {
        case 3:
            return "[图片消息]";
        case 34:
            return "[语音消息]";
        case 43:
            return "[视频消息]";
        case 47:
            return "[表情消息]";
        case 48:
            return "[位置消息]";
        case 49:
            return "[分享消息]";
        case 62:
            return "[小视频消息]";
        default:
            break;
    }
    std::string cleaned = content ? cleanedContent(*content) : std::string();
    if (!cleaned.empty()) return cleaned;
    return kind == 1 ? "[文本消息]" : "[非文本消息]";
}

std::string revokerName(const std::optional<ContactNames>& contact, bool group,
                        std::string_view revokeContent) {
    std::string name;
    if (!group) {
        name = !contact
                   ? "对方"
                   : nonEmpty(contact->remark)
                         .value_or(nonEmpty(contact->nickName).value_or(contact->userName.value_or("对方")));
    } else {
        auto told = between(revokeContent, "<![CDATA[", kRevokedSuffix);
        std::string own = told ? trimmed(*told) : std::string();
        name = !own.empty() ? own
               : contact    ? nonEmpty(contact->nickName).value_or(contact->userName.value_or("群成员"))
                            : "群成员";
    }
    name = stripQuotes(name);
    return name.empty() ? "对方" : name;
}

std::string noticeText(std::string_view time, std::string_view name, std::string_view summary) {
    std::string text = "✨ ";
    text.append(time).append(" ✨\n“").append(name.empty() ? "对方" : name).append("” 撤回了一条消息\n");
    text.append(summary.empty() ? "[消息内容不可用]" : summary);
    return text;
}

std::uint32_t noticeCreateTime(std::uint32_t revokedTime) {
    return revokedTime == 0 || revokedTime == std::numeric_limits<std::uint32_t>::max() ? revokedTime
                                                                                        : revokedTime + 1;
}

std::optional<long long> noticeServerId(long long revokedId) {
    if (revokedId < 1 || revokedId == std::numeric_limits<long long>::max()) return std::nullopt;
    return revokedId + 1;
}

}  // namespace zn::revoke
