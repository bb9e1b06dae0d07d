#pragma once
// Which envelopes the user wants opened: a decision on the message's chat names, the signed-in user and the
// settings, with no host object involved.
#include <optional>
#include <string>
#include <vector>

namespace zn {

struct EnvelopeSwitches {
    bool autoReceive = false;  // the master switch
    bool personal = false;     // also one-to-one chats
    bool receiveSelf = false;  // also envelopes the user sends into a group
    std::vector<std::string> blackList;  // group chats to skip
};

struct EnvelopeRoute {
    std::optional<std::string> from;  // m_nsFromUsr
    std::optional<std::string> to;    // m_nsToUsr
};

struct EnvelopeSelection {
    bool isGroupSender = false;  // the user sent it into a group
    std::optional<std::string> sessionUserName;
};

// Nothing when the envelope is to be left alone. The group list is tested against the envelope's chat, so it
// also holds back what the user sends into a listed group. An envelope the user sends into a one-to-one chat
// is meant for the other person and is never selected.
std::optional<EnvelopeSelection> selectEnvelope(const EnvelopeRoute& message,
                                                const std::optional<std::string>& selfName,
                                                const EnvelopeSwitches& switches);

}  // namespace zn
