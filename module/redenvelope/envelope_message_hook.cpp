// CMessageMgr AsyncOnAddMsg:MsgWrap:: after the host has added a message, a red envelope the user wants
// opened is queued and queried. Most messages are not envelopes: they cost one field read.
#include <string>

#include "module/core/host/host_access.h"
#include "module/core/host/host_services.h"
#include "module/redenvelope/envelope_hooks.h"
#include "module/redenvelope/envelope_settings.h"
#include "module/redenvelope/native_url.h"
#include "module/redenvelope/param_queue.h"
#include "platform/foundation/foundation.h"

namespace zn {
namespace {

constexpr long long kAppMessageType = 49;
const objc::SEL kQueryRequest = objc::sel("ReceiverQueryRedEnvelopesRequest:");
const objc::SEL kDisplayName = objc::sel("getContactDisplayName");

bool isEnvelope(const objc::Object* message) {
    if (integerValueOf(safeValueForKey(message, "m_uiMessageType")) != kAppMessageType) return false;
    auto content = stringValue(safeValueForKey(message, "m_nsContent"));
    return content && content->find("wxpay://") != std::string::npos;
}

objc::Ref<NSString> stringOrNil(const objc::Ref<>& value) { return objc::cast<NSString>(value); }

objc::Ref<WeChatRedEnvelopParam> record(const EnvelopeSelection& selection, const NSDictionary* items,
                                        const std::string& url, const objc::Object* user) {
    auto param = WeChatRedEnvelopParam::make();
    param->msgType = stringOrNil(items->objectForKey("msgtype"));
    param->sendId = stringOrNil(items->objectForKey("sendid"));
    param->channelId = stringOrNil(items->objectForKey("channelid"));
    param->sign = stringOrNil(items->objectForKey("sign"));
    param->nickName = stringOrNil(guardedCall<objc::Ref<>>(user, kDisplayName).value_or(nullptr));
    param->headImg = stringOrNil(selectorOrKeyRead(user, "m_nsHeadImgUrl"));
    param->nativeUrl = NSString::make(url);
    if (selection.sessionUserName) param->sessionUserName = NSString::make(*selection.sessionUserName);
    param->isGroupSender = selection.isGroupSender;
    return param;
}

// The query the host itself sends when the user taps an envelope; an item the URL lacks is left out.
objc::Ref<NSDictionary> queryRequest(const NSDictionary* items, const std::string& url) {
    auto request = NSMutableDictionary::make();
    auto copy = [&](const char* item, const char* key) {
        if (objc::Ref<> value = items->objectForKey(item)) request->setObject(value, key);
    };
    request->setObject(NSString::make("0"), "agreeDuty");
    copy("channelid", "channelId");
    request->setObject(NSString::make("0"), "inWay");
    copy("msgtype", "msgType");
    request->setObject(NSString::make(url), "nativeUrl");
    copy("sendid", "sendId");
    return request;
}

void receiveEnvelope(const objc::Object* message) {
    if (!isEnvelope(message)) return;
    objc::Ref<> user = selfContact();
    if (!user) return;
    const EnvelopeRoute route{stringValue(safeValueForKey(message, "m_nsFromUsr")),
                              stringValue(safeValueForKey(message, "m_nsToUsr"))};
    auto selection = selectEnvelope(route, stringValue(safeValueForKey(user, "m_nsUsrName")),
                                    envelope_settings::switches());
    if (!selection) return;
    auto url = stringValue(selectorOrKeyRead(safeValueForKey(message, "m_oWCPayInfoItem"), "m_c2cNativeUrl"));
    if (!url || url->empty()) return;
    objc::Ref<NSDictionary> items = nativeUrlItems(*url);
    if (!items || items->count() == 0) return;
    // Queued before the query goes out, so an answer the host delivers on another thread still finds it.
    WCPLRedEnvelopParamQueue::sharedQueue().enqueue(record(*selection, items, *url, user));
    guardedPerform(hostService("WCRedEnvelopesLogicMgr"), kQueryRequest, queryRequest(items, *url).get());
}

objc::Slot<void(objc::id, objc::id)> previousAsyncOnAddMsg;

void asyncOnAddMsg(objc::Object* self, objc::SEL cmd, objc::Object* chat, objc::Object* message) {
    previousAsyncOnAddMsg(self, cmd, chat, message);
    objc::guard([&] { receiveEnvelope(message); });
}

}  // namespace

void installEnvelopeMessageHook() {
    objc::hookMessage("CMessageMgr", "AsyncOnAddMsg:MsgWrap:", asyncOnAddMsg, previousAsyncOnAddMsg);
}

}  // namespace zn
