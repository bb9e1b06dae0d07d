#include "host/envelope.h"

#include <vector>

#include "host/digest.h"
#include "host/query_text.h"
#include "platform/foundation/nsstring.h"

namespace host {
namespace {

std::string escapedForXml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

objc::Ref<NSString> str(std::string_view text) {
    return NSString::make(text);
}

}  // namespace

Envelope envelope(std::string sendId) {
    Envelope e;
    e.sign = hexDigest("sign:" + sendId);
    e.sendId = std::move(sendId);
    return e;
}

std::string nativeUrl(const Envelope& envelope) {
    std::vector<NSDictionary::Entry> items = {{str("msgtype"), str(envelope.msgType)},
                                              {str("channelid"), str(envelope.channelId)}};
    if (!envelope.sendId.empty()) items.emplace_back(str("sendid"), str(envelope.sendId));
    items.emplace_back(str("sign"), str(envelope.sign));
    return std::string(kEnvelopeUrlPrefix) + encodeQuery(NSDictionary::make(std::move(items)));
}

std::string envelopeContent(const Envelope& envelope) {
    const std::string wish = escapedForXml(envelope.wish);
    return "<msg><appmsg appid=\"\" sdkver=\"0\"><title>" + wish + "</title><des>" + wish +
           "</des><wcpayinfo><nativeurl>" + escapedForXml(nativeUrl(envelope)) + "</nativeurl><sendertitle>" +
           wish + "</sendertitle></wcpayinfo></appmsg></msg>";
}

objc::Ref<NSDictionary> queryRequest(std::string_view url) {
    std::string_view query =
        url.starts_with(kEnvelopeUrlPrefix) ? url.substr(kEnvelopeUrlPrefix.size()) : url;
    objc::Ref<NSDictionary> items = decodeQuery(query, "&");
    auto request = NSMutableDictionary::make();
    auto copy = [&](std::string_view from, std::string_view to) {
        if (auto value = items->objectForKey(from)) request->setObject(value, to);
    };
    request->setObject(str("0"), "agreeDuty");
    copy("channelid", "channelId");
    request->setObject(str("0"), "inWay");
    copy("msgtype", "msgType");
    request->setObject(str(url), "nativeUrl");
    copy("sendid", "sendId");
    return NSDictionary::make(request->entries());
}

}  // namespace host
