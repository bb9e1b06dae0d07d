#pragma once
// The items of the host's "&"-separated, percent-encoded texts: an envelope's native URL and the query text
// of a request. Splitting and decoding are the host's own (WCBizUtil), so both sides read items alike.
#include <string_view>

#include "platform/foundation/nsdictionary.h"

namespace zn {

inline constexpr std::string_view kEnvelopeUrlPrefix = "wxpay://c2cbizmessagehandler/hongbao/receivehongbao?";

// Each item decoded once; nothing when the host cannot split text.
objc::Ref<NSDictionary> decodedItems(std::string_view text);
// The items after the prefix; nothing for a URL that is not an envelope's receive URL.
objc::Ref<NSDictionary> nativeUrlItems(std::string_view url);

}  // namespace zn
