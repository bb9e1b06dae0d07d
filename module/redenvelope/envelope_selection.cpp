#include "module/redenvelope/envelope_selection.h"

#include <algorithm>

namespace zn {
namespace {

bool isGroup(const std::optional<std::string>& name) {
    return name && name->find("@chatroom") != std::string::npos;
}

// The chat the envelope belongs to, whether the switches select it or not.
std::optional<EnvelopeSelection> route(const EnvelopeRoute& message, const std::optional<std::string>& selfName,
                                       const EnvelopeSwitches& switches) {
    if (isGroup(message.from)) return EnvelopeSelection{false, message.from};
    const bool sentByUser = selfName && message.from == selfName;
    if (sentByUser && isGroup(message.to))
        return switches.receiveSelf ? std::optional(EnvelopeSelection{true, message.to}) : std::nullopt;
    if (sentByUser || !switches.personal) return std::nullopt;
    return EnvelopeSelection{false, message.from};
}

}  // namespace

std::optional<EnvelopeSelection> selectEnvelope(const EnvelopeRoute& message,
                                                const std::optional<std::string>& selfName,
                                                const EnvelopeSwitches& switches) {
    if (!switches.autoReceive) return std::nullopt;
    auto selection = route(message, selfName, switches);
    if (selection && selection->sessionUserName &&
        std::ranges::find(switches.blackList, *selection->sessionUserName) != switches.blackList.end())
        return std::nullopt;
    return selection;
}

}  // namespace zn
