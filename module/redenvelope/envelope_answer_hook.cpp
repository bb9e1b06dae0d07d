// WCRedEnvelopesLogicMgr OnWCToHongbaoCommonResponse:Request:: each answer to an envelope query takes the
// oldest queued envelope, and an envelope the answer lets open is scheduled after its delay.
#include <string>

#include "module/core/host/host_access.h"
#include "module/redenvelope/answer_acceptance.h"
#include "module/redenvelope/envelope_hooks.h"
#include "module/redenvelope/envelope_settings.h"
#include "module/redenvelope/native_url.h"
#include "module/redenvelope/param_queue.h"
#include "module/redenvelope/receive_operation.h"
#include "module/redenvelope/task_manager.h"
#include "platform/foundation/foundation.h"

namespace zn {
namespace {

constexpr long long kQueryCommand = 3;
const objc::SEL kJSONDictionary = objc::sel("JSONDictionary");
// A serial queue that is busy makes the next envelope wait this long instead of the configured delay.
constexpr std::uint32_t kSerialFollowUpSeconds = 5;

// The UTF-8 text of a request's or response's buffer object ("retText", "reqText").
std::string bufferText(const objc::Object* holder, const char* field) {
    objc::Ref<> data = selectorOrKeyRead(selectorOrKeyRead(holder, field), "buffer");
    auto* bytes = objc::cast<NSData>(data.get());
    return bytes ? std::string(bytes->view()) : std::string();
}

// The sign inside the native URL that the answered request carried.
std::optional<std::string> requestSign(const objc::Object* request) {
    objc::Ref<NSDictionary> items = decodedItems(bufferText(request, "reqText"));
    auto url = stringValue(items ? items->objectForKey("nativeUrl") : nullptr);
    objc::Ref<NSDictionary> urlItems = url ? nativeUrlItems(*url) : nullptr;
    return stringValue(urlItems ? urlItems->objectForKey("sign") : nullptr);
}

void schedule(objc::Ref<WeChatRedEnvelopParam> param) {
    WCPLRedEnvelopTaskManager& manager = WCPLRedEnvelopTaskManager::sharedManager();
    const bool serial = envelope_settings::isOn(envelope_settings::kSerialReceive);
    const std::uint32_t delay =
        serial && !manager.serialQueueIsEmpty() ? kSerialFollowUpSeconds : envelope_settings::delaySeconds();
    auto operation = WCPLReceiveRedEnvelopOperation::make(std::move(param), delay);
    if (serial)
        manager.addSerialTask(operation);
    else
        manager.addNormalTask(operation);
}

// The answer's fields, read by the host's own string-to-dictionary conversion; a host without it gives none.
objc::Ref<NSDictionary> answerFields(const objc::Object* response) {
    objc::Ref<NSString> text = NSString::make(bufferText(response, "retText"));
    auto fields = guardedCall<objc::Ref<>>(text, kJSONDictionary);
    return fields ? objc::cast<NSDictionary>(fields->get()) : nullptr;
}

void handleAnswer(const objc::Object* response, const objc::Object* request) {
    if (integerValueOf(safeValueForKey(response, "cgiCmdid")) != kQueryCommand) return;
    const QueryAnswer answer = QueryAnswer::from(answerFields(response));
    objc::Ref<WeChatRedEnvelopParam> param = WCPLRedEnvelopParamQueue::sharedQueue().dequeue();
    if (!param) return;
    auto timing = acceptedTimingIdentifier(answer, {stringValue(param->sign), requestSign(request)},
                                           envelope_settings::isOn(envelope_settings::kAutoReceive));
    if (!timing) return;
    param->timingIdentifier = NSString::make(*timing);
    schedule(std::move(param));
}

objc::Slot<void(objc::id, objc::id)> previousCommonResponse;

void commonResponse(objc::Object* self, objc::SEL cmd, objc::Object* response, objc::Object* request) {
    previousCommonResponse(self, cmd, response, request);
    objc::guard([&] { handleAnswer(response, request); });
}

}  // namespace

void installEnvelopeAnswerHook() {
    objc::hookMessage("WCRedEnvelopesLogicMgr", "OnWCToHongbaoCommonResponse:Request:", commonResponse,
                      previousCommonResponse);
}

}  // namespace zn
