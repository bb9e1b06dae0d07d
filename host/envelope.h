#pragma once
// Red envelopes as the app carries them in chats: a payment URL of percent-encoded items inside an app
// message, and the query the app sends when the user taps one.
#include <string>
#include <string_view>

#include "platform/foundation/nsdictionary.h"

namespace host {

inline constexpr std::string_view kEnvelopeUrlPrefix = "wxpay://c2cbizmessagehandler/hongbao/receivehongbao?";

struct Envelope {
    std::string sendId;  // empty: the URL has no "sendid" item
    std::string sign;
    std::string channelId = "1";
    std::string msgType = "1";
    std::string wish = "恭喜发财，大吉大利";
};

// An envelope with a sign of its own, as the server would issue for `sendId`.
Envelope envelope(std::string sendId);

// The prefix followed by "msgtype", "channelid", "sendid" and "sign", each value percent-encoded.
std::string nativeUrl(const Envelope& envelope);
// The app-message text of an envelope: its wish and, escaped for XML, its native URL.
std::string envelopeContent(const Envelope& envelope);

// The query the app sends for an envelope's native URL: "agreeDuty", "channelId", "inWay", "msgType",
// "nativeUrl" and "sendId" (left out when the URL has none).
objc::Ref<NSDictionary> queryRequest(std::string_view nativeUrl);

}  // namespace host
