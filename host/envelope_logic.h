#pragma once
// The app's red-envelope logic service. A query or an open is answered later, on the main queue and in the
// order the requests came, through OnWCToHongbaoCommonResponse:Request:, so that whoever hooks that method
// sees every answer. Open requests are recorded; they may come from any thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "host/hongbao_cgi.h"
#include "platform/foundation/nsdictionary.h"

namespace host {

// What the server says to the next queries.
enum class AnswerMode {
    openable,                 // "receiveStatus" 0, "hbStatus" 2 and a fresh "timingIdentifier"
    alreadyReceived,          // "receiveStatus" 2
    allTaken,                 // "hbStatus" 4
    withoutTimingIdentifier,  // openable, but no "timingIdentifier"
    notJSON,                  // a text that is not JSON at all
};

struct EnvelopeQuery {
    objc::Ref<NSDictionary> request;
    std::string requestText;       // the request's "&"-separated items
    std::string answerText;        // what the answer's buffer holds
    std::string timingIdentifier;  // empty when the answer has none
};

class WCRedEnvelopesLogicMgr : public objc::Object {
public:
    static constexpr const char* kClassName = "WCRedEnvelopesLogicMgr";
    static objc::Class staticClass();

    void setAnswerMode(AnswerMode mode);
    std::vector<EnvelopeQuery> queries() const;
    std::vector<objc::Ref<NSDictionary>> opens() const;
    // Waits, in real time, until `count` open requests have come; false when they did not in time.
    bool waitForOpens(std::size_t count, std::chrono::milliseconds patience = std::chrono::seconds(10)) const;
    // The answer texts the app's own handler received, in order.
    std::vector<std::string> handledAnswers() const;

    void query(const NSDictionary* request);
    void open(const NSDictionary* request);
    void handleAnswer(std::string answerText);

private:
    EnvelopeQuery answer(objc::Ref<NSDictionary> request) const;  // under the lock
    // Delivers the server's answer through OnWCToHongbaoCommonResponse:Request: on the main queue.
    void answerLater(objc::Ref<HongbaoResponse> response, objc::Ref<HongbaoRequest> request);

    mutable std::mutex mutex_;
    mutable std::condition_variable opened_;
    AnswerMode mode_ = AnswerMode::openable;
    std::vector<EnvelopeQuery> queries_;
    std::vector<objc::Ref<NSDictionary>> opens_;
    std::vector<std::string> handledAnswers_;
};

}  // namespace host
