#pragma once
// The texts of a kept revoke: reading the revoke system message, the revoker's name, the summary of what was
// withdrawn and the notice put in its place. Lengths are UTF-16 code units, as the host's strings count.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zn::revoke {

// The text from the end of the first `open` to the start of the first `close`; nothing when either is empty
// or missing, or when that close does not lie strictly after that open. Never empty.
std::optional<std::string> between(std::string_view text, std::string_view open, std::string_view close);

// The chat and the withdrawn message's server id the revoke names, when it names both.
struct RevokeTarget {
    std::string session;
    long long serverId;
};
std::optional<RevokeTarget> revokeTarget(std::string_view content);

// Trimmed, then stripped of matching outer quotes (straight, curly, corner brackets), pair after pair.
std::string stripQuotes(std::string_view text);

// On one line with single spaces, trimmed, and cut to 120 units plus "..." when longer; the cut never splits
// a surrogate pair.
std::string cleanedContent(std::string_view content);

// What the notice says was withdrawn, by message kind: the text itself or a label.
std::string summary(std::uint32_t kind, const std::optional<std::string>& content);

// The names a contact offers; nothing where it has no such field.
struct ContactNames {
    std::optional<std::string> remark, nickName, userName;
};
// Who revoked: in a one-to-one chat the contact's remark, nickname or user name; in a group the name the
// revoke's own text gives, else the group contact's nickname or user name. Quotes are stripped.
std::string revokerName(const std::optional<ContactNames>& contact, bool group,
                        std::string_view revokeContent);

// The three lines of the notice.
std::string noticeText(std::string_view time, std::string_view name, std::string_view summary);
// One second after the withdrawn message, unless its time is 0 or the largest there is.
std::uint32_t noticeCreateTime(std::uint32_t revokedTime);
// The id after the withdrawn message's; nothing for an id below 1 or at the top of the range.
std::optional<long long> noticeServerId(long long revokedId);

}  // namespace zn::revoke
