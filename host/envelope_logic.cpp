#include "host/envelope_logic.h"

#include "host/digest.h"
#include "host/hongbao_cgi.h"
#include "host/host_class.h"
#include "host/query_text.h"
#include "platform/dispatch/main_queue.h"
#include "platform/formats/json.h"
#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsstring.h"

namespace host {
namespace {

const objc::SEL kAnswerSelector = objc::sel("OnWCToHongbaoCommonResponse:Request:");

objc::Ref<NSDictionary> copyOf(const NSDictionary* request) {
    return request ? NSDictionary::make(request->entries()) : NSDictionary::make();
}

std::string answerJSON(AnswerMode mode, const std::string& sendId, const std::string& timingIdentifier) {
    auto number = [](long long n) { return NSNumber::integer(n); };
    std::vector<NSDictionary::Entry> fields = {
        {NSString::make("retcode"), number(0)},
        {NSString::make("retmsg"), NSString::make("ok")},
        {NSString::make("sendId"), NSString::make(sendId)},
        {NSString::make("receiveStatus"), number(mode == AnswerMode::alreadyReceived ? 2 : 0)},
        {NSString::make("hbStatus"), number(mode == AnswerMode::allTaken ? 4 : 2)},
    };
    if (!timingIdentifier.empty())
        fields.emplace_back(NSString::make("timingIdentifier"), NSString::make(timingIdentifier));
    return formats::writeJSON(NSDictionary::make(std::move(fields))).value;
}

// What the server says to an open: the amount taken.
std::string openAnswerJSON(const std::string& sendId) {
    return formats::writeJSON(NSDictionary::make({{NSString::make("retcode"), NSNumber::integer(0)},
                                                  {NSString::make("retmsg"), NSString::make("ok")},
                                                  {NSString::make("sendId"), NSString::make(sendId)},
                                                  {NSString::make("recAmount"), NSNumber::integer(88)}}))
        .value;
}

void receiverQuery(objc::Object* self, objc::SEL, objc::Object* request) {
    static_cast<WCRedEnvelopesLogicMgr*>(self)->query(objc::cast<NSDictionary>(request));
}

void openRequest(objc::Object* self, objc::SEL, objc::Object* request) {
    static_cast<WCRedEnvelopesLogicMgr*>(self)->open(objc::cast<NSDictionary>(request));
}

std::string textOf(const HongbaoBuffer* buffer) {
    return buffer && buffer->buffer ? std::string(buffer->buffer->view()) : std::string();
}

void onCommonResponse(objc::Object* self, objc::SEL, objc::Object* response, objc::Object* request) {
    if (auto* r = objc::cast<HongbaoResponse>(response))
        static_cast<WCRedEnvelopesLogicMgr*>(self)->handleAnswer(textOf(r->retText));
}

}  // namespace

objc::Class WCRedEnvelopesLogicMgr::staticClass() {
    static const objc::Class cls = HostClass<WCRedEnvelopesLogicMgr>(kClassName, objc::rootClass())
                                       .method("ReceiverQueryRedEnvelopesRequest:", receiverQuery)
                                       .method("OpenRedEnvelopesRequest:", openRequest)
                                       .method("OnWCToHongbaoCommonResponse:Request:", onCommonResponse)
                                       .get();
    return cls;
}

void WCRedEnvelopesLogicMgr::setAnswerMode(AnswerMode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

std::vector<EnvelopeQuery> WCRedEnvelopesLogicMgr::queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}

std::vector<objc::Ref<NSDictionary>> WCRedEnvelopesLogicMgr::opens() const {
    std::lock_guard lock(mutex_);
    return opens_;
}

bool WCRedEnvelopesLogicMgr::waitForOpens(std::size_t count, std::chrono::milliseconds patience) const {
    std::unique_lock lock(mutex_);
    return opened_.wait_for(lock, patience, [&] { return opens_.size() >= count; });
}

std::vector<std::string> WCRedEnvelopesLogicMgr::handledAnswers() const {
    std::lock_guard lock(mutex_);
    return handledAnswers_;
}

EnvelopeQuery WCRedEnvelopesLogicMgr::answer(objc::Ref<NSDictionary> request) const {
    EnvelopeQuery q{request, encodeQuery(request), {}, {}};
    if (mode_ == AnswerMode::notJSON) {
        q.answerText = "<html><body>系统繁忙，请稍后再试</body></html>";
        return q;
    }
    const std::string sendId = stringValue(q.request->objectForKey("sendId")).value_or("");
    if (mode_ != AnswerMode::withoutTimingIdentifier)
        q.timingIdentifier = hexDigest("timing:" + sendId + ":" + std::to_string(queries_.size()));
    q.answerText = answerJSON(mode_, sendId, q.timingIdentifier);
    return q;
}

void WCRedEnvelopesLogicMgr::query(const NSDictionary* request) {
    EnvelopeQuery q;
    {
        std::lock_guard lock(mutex_);
        q = answer(copyOf(request));
        queries_.push_back(q);
    }
    answerLater(HongbaoResponse::make(kQueryCommand, q.answerText),
                HongbaoRequest::make(kQueryCommand, q.requestText));
}

void WCRedEnvelopesLogicMgr::answerLater(objc::Ref<HongbaoResponse> response,
                                         objc::Ref<HongbaoRequest> request) {
    dispatch::mainQueue().async([self = objc::Ref<>(this), response, request] {
        if (objc::respondsToSelector(self, kAnswerSelector))
            objc::send<void(objc::id, objc::id)>(self, kAnswerSelector, response.get(), request.get());
    });
}

// As after a query, the server's answer comes back on the main queue through the common callback, with the
// open command's number.
void WCRedEnvelopesLogicMgr::open(const NSDictionary* request) {
    objc::Ref<NSDictionary> recorded = copyOf(request);
    {
        std::lock_guard lock(mutex_);
        opens_.push_back(recorded);
    }
    opened_.notify_all();
    const std::string sendId = stringValue(recorded->objectForKey("sendId")).value_or("");
    auto response = HongbaoResponse::make(kOpenCommand, openAnswerJSON(sendId));
    auto sent = HongbaoRequest::make(kOpenCommand, encodeQuery(recorded));
    answerLater(response, sent);
}

void WCRedEnvelopesLogicMgr::handleAnswer(std::string answerText) {
    std::lock_guard lock(mutex_);
    handledAnswers_.push_back(std::move(answerText));
}

}  // namespace host
