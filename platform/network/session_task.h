#pragma once
// One load of a session: started by resume, ended by completion or cancel. It offers the request to the
// session's protocol classes first, else loads it over HTTP; redirects go past the delegate. Everything the
// delegate or completion handler hears arrives on the session's delegate queue, in order.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "platform/dispatch/ticks.h"
#include "platform/network/transfer_engine.h"
#include "platform/network/url_error.h"
#include "platform/network/url_response.h"

class NSURLSession;

class NSURLSessionTask : public objc::Object {
public:
    enum class State : long { running = 0, suspended = 1, canceling = 2, completed = 3 };
    using CompletionHandler =
        std::function<void(objc::Ref<NSData>, objc::Ref<NSHTTPURLResponse>, objc::Ref<NSError>)>;

    static objc::Class staticClass();

    void resume();
    // The load stops; the task completes with NSURLErrorCancelled unless it already completed.
    void cancel();

    State state() const;
    unsigned long taskIdentifier() const { return identifier_; }
    objc::Ref<NSURLRequest> originalRequest() const { return original_; }
    objc::Ref<NSURLRequest> currentRequest() const;
    objc::Ref<NSHTTPURLResponse> response() const;
    objc::Ref<NSError> error() const;

private:
    friend class NSURLSession;
    friend struct ProtocolClientMethods;

    using Generation = unsigned long;

    void startLoad(objc::Ref<NSURLRequest> request);
    void startTransfer(Generation generation, objc::Ref<NSURLRequest> request, bool verifyPeer);
    void stopLoad();                              // with mutex_ held
    bool isCurrent(Generation generation) const;  // with mutex_ held

    void receiveResponse(Generation generation, objc::Ref<NSHTTPURLResponse> response);
    void receiveData(Generation generation, objc::Ref<NSData> data);
    void redirect(Generation generation, objc::Ref<NSHTTPURLResponse> response, objc::Ref<NSURLRequest> next,
                  objc::Ref<NSData> body);
    void follow(Generation generation, objc::Ref<NSURLRequest> next);
    void finish(Generation generation, objc::Ref<NSError> error);  // ends the load `generation` only
    void complete(objc::Ref<NSError> error);
    void armTimeout();
    void deliver(std::function<void()> work);

    unsigned long identifier_ = 0;
    objc::Ref<NSURLSession> session_;
    CompletionHandler completion_;
    objc::Ref<NSURLRequest> original_;

    mutable std::mutex mutex_;
    State state_ = State::suspended;
    Generation generation_ = 0;
    objc::Ref<NSURLRequest> current_;
    objc::Ref<> protocol_;  // the protocol instance of the current load
    network::TransferEngine::Id transfer_ = 0;
    objc::Ref<NSHTTPURLResponse> response_;
    objc::Ref<NSError> error_;
    std::string received_;  // the body, for a completion handler
    int redirects_ = 0;
    // Cancelled or timed out: what was queued for the delegate before is not delivered.
    std::atomic<bool> stopped_{false};
    dispatch::Ticks lastActivity_{0};
};

class NSURLSessionDataTask final : public NSURLSessionTask {
public:
    static objc::Class staticClass();
};
