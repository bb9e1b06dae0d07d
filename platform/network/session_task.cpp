/*
 * Runs one session task from resume to a single completion, loading its request either through the
 * first of the session's protocol classes that accepts it or over HTTP(S) through the shared
 * TransferEngine. Each load gets a new generation number. Protocol client proxies and transfer
 * callbacks pass that number back, and anything from a replaced load or a task no longer running
 * is dropped by isCurrent. Responses, data, redirect and trust decisions reach the delegate
 * through the session's delegate queue. Their answers feed back into follow, startTransfer or
 * complete. mutex_ guards the task's state; isCurrent and stopLoad expect the caller to hold it.
 */
#include "platform/network/session_task.h"

#include "platform/dispatch/clock.h"
#include "platform/dispatch/global_queue.h"
#include "platform/foundation/nsblock.h"
#include "platform/network/authentication_challenge.h"
#include "platform/network/session.h"
#include "platform/network/url_protocol.h"

namespace {

// follow counts before it compares, so 16 redirects are followed and the 17th ends the load with
// NSURLErrorHTTPTooManyRedirects.
constexpr int kMaximumRedirects = 16;

// startTransfer holds back a response with one of these statuses only when it carries a Location
// header; any other status, such as 304, is delivered as an ordinary response.
bool isRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Maps the libcurl result code passed to TransferEvents::done to a URL error code; every code not
// listed falls to NSURLErrorUnknown.
NSURLErrorCode errorForCurlCode(int code) {
    switch (code) {
        case 6:
            return NSURLErrorCannotFindHost;  // could not resolve
        case 7:
            return NSURLErrorCannotConnectToHost;  // could not connect
        case 28:
            return NSURLErrorTimedOut;
        case 35:
            return NSURLErrorSecureConnectionFailed;
        case 60:
            return NSURLErrorServerCertificateUntrusted;  // peer failed verification
        case 52:
        case 55:
        case 56:
        case 18:
            return NSURLErrorNetworkConnectionLost;
        case 1:
            return NSURLErrorUnsupportedURL;
        case 3:
            return NSURLErrorBadURL;
        default:
            return NSURLErrorUnknown;
    }
}

// The request a redirect leads to: the Location read against the answered address; a 303, and a 301 or 302
// of a POST, become a GET without a body.
objc::Ref<NSURLRequest> redirectedRequest(const NSURLRequest& request, const NSHTTPURLResponse& response) {
    auto location = response.valueForHTTPHeaderField("Location");
    // A missing Location gives no request, which startTransfer turns into
    // NSURLErrorBadServerResponse.
    if (!location) return nullptr;
    auto target = NSURL::make(*location, request.URL());
    if (!target) return nullptr;
    // The copy keeps the original method, headers and body, so a 307 or 308, or a 301 of a GET,
    // repeats the request unchanged at the new URL.
    auto next = request.mutableCopy();
    next->setURL(target);
    const long status = response.statusCode();
    if (status == 303 || ((status == 301 || status == 302) && request.HTTPMethod() == "POST")) {
        next->setHTTPMethod("GET");
        next->setHTTPBody(nullptr);
    }
    return next;
}

}  // namespace

// The client a protocol instance reports to; it stands for one load of one task.
class NSURLProtocolClientProxy : public objc::Object {
public:
    // Held weakly, so a protocol instance that keeps its client does not keep the task alive.
    objc::WeakRef<NSURLSessionTask> task;
    // The load this proxy was made for; the task compares it with generation_ to ignore reports
    // from loads it has since replaced.
    unsigned long generation = 0;
};

// The selectors a protocol instance sends its client, registered on the proxy class; each forwards
// to the task together with the proxy's generation.
struct ProtocolClientMethods {
    using Proxy = NSURLProtocolClientProxy;
    template <class F>
    static void toTask(objc::Object* self, F&& act) {
        auto* proxy = static_cast<Proxy*>(self);
        // If the task is already gone, the report is dropped.
        if (auto task = proxy->task.lock()) act(*task, proxy->generation);
    }
    static void didReceiveResponse(objc::Object* self, objc::SEL, objc::Object*, objc::Object* response,
                                   long) {
        toTask(self, [&](NSURLSessionTask& task, auto generation) {
            task.receiveResponse(generation, objc::cast<NSHTTPURLResponse>(response));
        });
    }
    static void didLoadData(objc::Object* self, objc::SEL, objc::Object*, objc::Object* data) {
        toTask(self, [&](NSURLSessionTask& task, auto generation) {
            if (auto* bytes = objc::cast<NSData>(data)) task.receiveData(generation, bytes);
        });
    }
    static void didFinishLoading(objc::Object* self, objc::SEL, objc::Object*) {
        toTask(self, [&](NSURLSessionTask& task, auto generation) { task.finish(generation, nullptr); });
    }
    static void didFailWithError(objc::Object* self, objc::SEL, objc::Object*, objc::Object* error) {
        toTask(self, [&](NSURLSessionTask& task, auto generation) {
            auto failure = objc::cast<NSError>(error);
            // A failure reported without an NSError still ends the load, as NSURLErrorUnknown.
            task.finish(generation,
                        failure ? objc::Ref<NSError>(failure) : network::urlError(NSURLErrorUnknown));
        });
    }
    static void wasRedirected(objc::Object* self, objc::SEL, objc::Object*, objc::Object* request,
                              objc::Object* response) {
        toTask(self, [&](NSURLSessionTask& task, auto generation) {
            // A protocol's redirect carries no held body, so if the delegate refuses it the task
            // ends with the redirect response and no data.
            task.redirect(generation, objc::cast<NSHTTPURLResponse>(response),
                          objc::cast<NSURLRequest>(request), NSData::make());
        });
    }
    static objc::Class staticClass() {
        // Built once on first call; the task does not check whether the protocol instance actually
        // sends these selectors.
        static const objc::Class cls =
            objc::ClassBuilder<Proxy>("NSURLProtocolClientProxy", objc::rootClass())
                .method("URLProtocol:didReceiveResponse:cacheStoragePolicy:", didReceiveResponse)
                .method("URLProtocol:didLoadData:", didLoadData)
                .method("URLProtocolDidFinishLoading:", didFinishLoading)
                .method("URLProtocol:didFailWithError:", didFailWithError)
                .method("URLProtocol:wasRedirectedToRequest:redirectResponse:", wasRedirected)
                .get();
        return cls;
    }
};

objc::Class NSURLSessionTask::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSURLSessionTask>("NSURLSessionTask", objc::rootClass()).get();
    return cls;
}

objc::Class NSURLSessionDataTask::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSURLSessionDataTask>("NSURLSessionDataTask", NSURLSessionTask::staticClass())
            .get();
    return cls;
}

NSURLSessionTask::State NSURLSessionTask::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

objc::Ref<NSURLRequest> NSURLSessionTask::currentRequest() const {
    std::lock_guard lock(mutex_);
    return current_;
}

objc::Ref<NSHTTPURLResponse> NSURLSessionTask::response() const {
    std::lock_guard lock(mutex_);
    return response_;
}

objc::Ref<NSError> NSURLSessionTask::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool NSURLSessionTask::isCurrent(Generation generation) const {
    // generation_ is bumped before each load starts, so a load's number can match only while that
    // load is the newest; once completed, no generation matches.
    return generation == generation_ && state_ == State::running;
}

void NSURLSessionTask::deliver(std::function<void()> work) {
    // Every delegate and completion-handler call goes through here, onto the session's delegate
    // queue.
    session_->delegateQueue()->addOperationWithBlock(std::move(work));
}

void NSURLSessionTask::resume() {
    objc::Ref<NSURLRequest> request;
    {
        std::lock_guard lock(mutex_);
        // Only the first resume of a suspended task starts it; a later resume, or one after cancel
        // has completed the task, does nothing.
        if (state_ != State::suspended || generation_ != 0) return;
        state_ = State::running;
        request = current_;
        // The timeout counts from here until the first sign of activity.
        lastActivity_ = dispatch::platformClock().now();
    }
    // A task without a request or URL completes at once with NSURLErrorBadURL, and no timer is
    // armed.
    if (!request || !request->URL()) {
        complete(network::urlError(NSURLErrorBadURL));
        return;
    }
    armTimeout();
    startLoad(request);
}

// The time limit counts from the last sign of life of the load, on the platform clock.
void NSURLSessionTask::armTimeout() {
    // The smaller limit applies: a request allowing 60 s in a session allowing 30 s times out
    // after 30 s, and a zero or negative value on either side disables the timer.
    const double limit =
        std::min(current_->timeoutInterval(), session_->configuration()->timeoutIntervalForRequest());
    if (limit <= 0) return;
    const auto span = dispatch::ticksFromSeconds(limit);
    dispatch::Ticks deadline;
    {
        std::lock_guard lock(mutex_);
        // Measured from the last activity, not from now, so a re-arm after activity moves the
        // deadline forward.
        deadline = lastActivity_ + span;
    }
    objc::WeakRef<NSURLSessionTask> weak(this);
    // When the alarm fires, activity since arming leads to a re-arm instead of a timeout: with a
    // 30 s span and data at 20 s, the alarm at 30 s finds only 10 s idle and re-arms for 50 s.
    dispatch::platformClock().setAlarm(deadline, [weak, span] {
        auto task = weak.lock();
        if (!task) return;
        bool expired;
        {
            std::lock_guard lock(task->mutex_);
            if (task->state_ != State::running) return;
            expired = dispatch::platformClock().now() >= task->lastActivity_ + span;
        }
        if (expired) {
            // Set before completing so that delegate work already queued for this task is skipped.
            task->stopped_ = true;
            task->complete(network::urlError(NSURLErrorTimedOut));
        } else
            task->armTimeout();
    });
}

void NSURLSessionTask::startLoad(objc::Ref<NSURLRequest> request) {
    Generation generation;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::running) return;
        // Each load, including one after a redirect, takes a fresh number, and current_ now
        // reports the request being loaded.
        generation = ++generation_;
        current_ = request;
    }
    objc::Ref<NSURLSessionTask> self(this);
    // Protocol lookup, the trust challenge and the start of the transfer run on the global queue
    // rather than on the caller's thread.
    dispatch::globalQueue().async([self, request, generation] {
        for (objc::Class cls : self->session_->protocolClassesForLoads()) {
            // A failing canInitWithRequest: call counts as false, the guarded fallback, and the
            // next class is tried.
            const bool taken = objc::guarded(
                [&] { return objc::send<bool(objc::id)>(cls, "canInitWithRequest:", request.get()); }, false);
            if (!taken) continue;
            // The canonical request is loaded when the class returns one, otherwise the request as
            // given.
            auto canonical = objc::guarded(
                [&] {
                    return objc::cast<NSURLRequest>(
                        objc::send<objc::Ref<>(objc::id)>(cls, "canonicalRequestForRequest:", request.get()));
                },
                objc::Ref<NSURLRequest>());
            // A fresh proxy for each load, so reports from this instance carry this load's
            // generation.
            auto client = objc::make<NSURLProtocolClientProxy>(ProtocolClientMethods::staticClass());
            client->task = objc::WeakRef<NSURLSessionTask>(self.get());
            client->generation = generation;
            auto instance = cls->createInstance();
            objc::send<objc::Ref<>(objc::id, objc::id, objc::id)>(
                instance,
                "initWithRequest:cachedResponse:client:", canonical ? canonical.get() : request.get(),
                nullptr, client.get());
            {
                std::lock_guard lock(self->mutex_);
                // If the task was cancelled or moved on while the instance was made, the instance
                // is dropped without startLoading.
                if (!self->isCurrent(generation)) return;
                self->protocol_ = instance;
            }
            // The first class that accepts the request ends the search; if startLoading fails, the
            // load ends with NSURLErrorUnknown.
            if (!objc::guard([&] { objc::send<void>(instance, "startLoading"); }))
                self->finish(generation, network::urlError(NSURLErrorUnknown));
            return;
        }
        const std::string scheme = request->URL()->scheme();
        // Without a protocol class, only http and https can be loaded.
        if (scheme != "http" && scheme != "https") {
            self->finish(generation, network::urlError(NSURLErrorUnsupportedURL));
            return;
        }
        auto delegate = self->session_->delegate();
        const auto challengeSelector = objc::sel("URLSession:didReceiveChallenge:completionHandler:");
        // Plain http, or a delegate without a challenge handler, transfers with peer verification
        // on.
        if (scheme != "https" || !objc::respondsToSelector(delegate, challengeSelector)) {
            self->startTransfer(generation, request, true);
            return;
        }
        const auto& url = request->URL()->parts();
        auto challenge =
            NSURLAuthenticationChallenge::serverTrust(url.host.value_or(""), url.port.value_or(443));
        auto answer = Block<void(long, objc::Object*)>::make(
            [self, request, generation](long disposition, objc::Object* credential) {
                // Cancel ends this load as cancelled. useCredential turns verification off only
                // when an NSURLCredential is given, so a null credential keeps it on. Every other
                // disposition keeps verification on.
                switch (static_cast<NSURLSessionAuthChallengeDisposition>(disposition)) {
                    case NSURLSessionAuthChallengeDisposition::cancelAuthenticationChallenge:
                        self->finish(generation, network::urlError(NSURLErrorCancelled));
                        return;
                    case NSURLSessionAuthChallengeDisposition::useCredential:
                        self->startTransfer(generation, request, !objc::cast<NSURLCredential>(credential));
                        return;
                    default:
                        self->startTransfer(generation, request, true);
                }
            });
        // The challenge goes through the delegate queue. Its answer may come later on any thread,
        // and startTransfer and finish ignore it if the load was replaced meanwhile.
        self->deliver([self, delegate, challengeSelector, challenge, answer] {
            objc::send<void(objc::id, objc::id, objc::id)>(delegate, challengeSelector, self->session_.get(),
                                                           challenge.get(), answer.get());
        });
    });
}

void NSURLSessionTask::startTransfer(Generation generation, objc::Ref<NSURLRequest> answered,
                                     bool verifyPeer) {
    network::TransferRequest transfer;
    transfer.url = answered->URL()->absoluteString();
    transfer.method = answered->HTTPMethod();
    transfer.headers = answered->allHTTPHeaderFields();
    if (answered->HTTPBody()) transfer.body = std::string(answered->HTTPBody()->view());
    transfer.verifyPeer = verifyPeer;

    // A redirect's body is kept until the redirect is decided, in case it is refused.
    struct Pending {
        objc::Ref<NSHTTPURLResponse> redirect;
        std::string body;
    };
    // Shared by the three event callbacks, which the engine calls on its worker thread; it decides
    // whether bytes are delivered or kept as the redirect's body.
    auto pending = std::make_shared<Pending>();
    objc::Ref<NSURLSessionTask> self(this);
    auto url = objc::Ref<NSURL>(answered->URL());
    network::TransferEvents events;
    events.response = [self, generation, pending, url, answered](long status, NSURLRequest::Headers headers) {
        auto response = NSHTTPURLResponse::make(url, status, std::move(headers));
        // A redirect status without Location is passed on as the task's response; for example, a
        // 302 with no Location is delivered like a 200.
        if (isRedirectStatus(status) && response->valueForHTTPHeaderField("Location"))
            pending->redirect = response;
        else
            self->receiveResponse(generation, response);
    };
    events.data = [self, generation, pending](std::string_view bytes) {
        // While a redirect is pending, its body is buffered rather than delivered.
        if (pending->redirect)
            pending->body += bytes;
        else
            self->receiveData(generation, NSData::make(bytes));
    };
    events.done = [self, generation, pending, answered](int code) {
        if (code != 0) {
            // A transfer failure maps the libcurl code to a URL error code.
            self->finish(generation, network::urlError(errorForCurlCode(code)));
        } else if (pending->redirect) {
            // The redirect is decided only once its whole answer has arrived, so the held body is
            // complete if the redirect is refused.
            auto next = redirectedRequest(*answered, *pending->redirect);
            if (next)
                self->redirect(generation, pending->redirect, next, NSData::make(pending->body));
            else
                self->finish(generation, network::urlError(NSURLErrorBadServerResponse));
        } else {
            self->finish(generation, nullptr);
        }
    };
    std::lock_guard lock(mutex_);
    // Checked under the same lock that cancel and complete take, so a task that completed first
    // never starts a transfer.
    if (!isCurrent(generation)) return;
    // The id is kept so stopLoad can cancel the transfer; the events hold the task strongly until
    // the engine drops them.
    transfer_ = network::TransferEngine::shared().start(std::move(transfer), std::move(events));
}

void NSURLSessionTask::stopLoad() {
    // Both handles are cleared as they are used, so a second call does nothing; stopLoading is
    // sent on the global queue, outside the caller's lock, and a failure there is swallowed.
    if (transfer_) network::TransferEngine::shared().cancel(std::exchange(transfer_, 0));
    if (auto protocol = std::exchange(protocol_, nullptr))
        dispatch::globalQueue().async(
            [protocol] { objc::guard([&] { objc::send<void>(protocol, "stopLoading"); }); });
}

void NSURLSessionTask::receiveResponse(Generation generation, objc::Ref<NSHTTPURLResponse> response) {
    // A task with a completion handler does not consult the delegate about its response.
    auto delegate = completion_ ? nullptr : session_->delegate();
    const auto selector = objc::sel("URLSession:dataTask:didReceiveResponse:completionHandler:");
    const bool asks = objc::respondsToSelector(delegate, selector);
    {
        std::lock_guard lock(mutex_);
        if (!isCurrent(generation) || !response) return;
        response_ = response;
        lastActivity_ = dispatch::platformClock().now();
        // While the delegate is deciding, finish stores the load's end instead of completing.
        awaitingDecision_ = asks;
    }
    if (!asks) return;
    objc::Ref<NSURLSessionTask> self(this);
    deliver([self, delegate, selector, response] {
        if (self->stopped_) return;
        auto answer = Block<void(long)>::make([self](long disposition) {
            // Disposition 0 cancels the task. Any other value allows the response and releases an
            // end that arrived in the meantime. For example, if the load finished successfully
            // first, endedWhileAwaiting_ holds a null error and the task completes without one.
            if (disposition == 0) {
                self->cancel();
                return;
            }
            std::optional<objc::Ref<NSError>> ended;
            {
                std::lock_guard lock(self->mutex_);
                self->awaitingDecision_ = false;
                ended = std::exchange(self->endedWhileAwaiting_, std::nullopt);
            }
            if (ended) self->complete(*ended);
        });
        objc::send<void(objc::id, objc::id, objc::id, objc::id)>(delegate, selector, self->session_.get(),
                                                                 self.get(), response.get(), answer.get());
    });
}

void NSURLSessionTask::receiveData(Generation generation, objc::Ref<NSData> data) {
    {
        std::lock_guard lock(mutex_);
        if (!isCurrent(generation)) return;
        lastActivity_ = dispatch::platformClock().now();
        // With a completion handler, chunks are gathered into one body for the final call instead
        // of being delivered one by one.
        if (completion_) {
            received_ += data->view();
            return;
        }
    }
    auto delegate = session_->delegate();
    const auto selector = objc::sel("URLSession:dataTask:didReceiveData:");
    // A delegate without the data method never sees the body.
    if (!objc::respondsToSelector(delegate, selector)) return;
    objc::Ref<NSURLSessionTask> self(this);
    deliver([self, delegate, selector, data] {
        if (self->stopped_) return;
        objc::send<void(objc::id, objc::id, objc::id)>(delegate, selector, self->session_.get(), self.get(),
                                                       data.get());
    });
}

void NSURLSessionTask::redirect(Generation generation, objc::Ref<NSHTTPURLResponse> response,
                                objc::Ref<NSURLRequest> next, objc::Ref<NSData> body) {
    {
        std::lock_guard lock(mutex_);
        // Reports from a replaced load, or without a response or target, are ignored.
        if (!isCurrent(generation) || !response || !next) return;
    }
    auto delegate = session_->delegate();
    const auto selector =
        objc::sel("URLSession:task:willPerformHTTPRedirection:newRequest:completionHandler:");
    // Without a delegate method for redirects, the redirect is followed.
    if (!objc::respondsToSelector(delegate, selector)) {
        follow(generation, next);
        return;
    }
    objc::Ref<NSURLSessionTask> self(this);
    // Refused, the redirect's own answer is the task's answer.
    auto answer = Block<void(objc::Object*)>::make([self, generation, response, body](objc::Object* chosen) {
        // Any request the delegate returns is followed, even one that differs from next.
        if (auto request = objc::cast<NSURLRequest>(chosen)) {
            self->follow(generation, request);
            return;
        }
        // This goes through the usual path, so a delegate asked about the response can still hold
        // the end via awaitingDecision_.
        self->receiveResponse(generation, response);
        if (body->length()) self->receiveData(generation, body);
        self->finish(generation, nullptr);
    });
    deliver([self, delegate, selector, response, next, answer] {
        if (self->stopped_) return;
        objc::send<void(objc::id, objc::id, objc::id, objc::id, objc::id)>(
            delegate, selector, self->session_.get(), self.get(), response.get(), next.get(), answer.get());
    });
}

void NSURLSessionTask::follow(Generation generation, objc::Ref<NSURLRequest> next) {
    {
        std::lock_guard lock(mutex_);
        if (!isCurrent(generation)) return;
        // The count grows with each followed redirect. Within the limit, the previous transfer or
        // protocol is stopped before the next load, and the timeout restarts from the redirect.
        if (++redirects_ <= kMaximumRedirects) {
            stopLoad();
            lastActivity_ = dispatch::platformClock().now();
        }
    }
    // Past the limit this generation still counts as current, so the task ends with
    // too-many-redirects; otherwise startLoad moves to a new generation.
    if (redirects_ > kMaximumRedirects)
        finish(generation, network::urlError(NSURLErrorHTTPTooManyRedirects));
    else
        startLoad(next);
}

void NSURLSessionTask::finish(Generation generation, objc::Ref<NSError> error) {
    {
        std::lock_guard lock(mutex_);
        // Only the current load can end the task; ends from replaced loads are dropped.
        if (!isCurrent(generation)) return;
        // The load ended before the delegate allowed its response: the end waits for that answer.
        if (awaitingDecision_) {
            // The optional is filled even with a null error, so a successful end is told apart
            // from no end yet.
            endedWhileAwaiting_ = std::move(error);
            return;
        }
    }
    complete(std::move(error));
}

void NSURLSessionTask::complete(objc::Ref<NSError> error) {
    std::string body;
    objc::Ref<NSHTTPURLResponse> response;
    {
        std::lock_guard lock(mutex_);
        // Only the first completion counts; a timeout or cancel after it returns here.
        if (state_ == State::completed) return;
        state_ = State::completed;
        error_ = error;
        response = response_;
        body = std::move(received_);
        // The load is stopped while the lock is held, which stopLoad requires.
        stopLoad();
    }
    objc::Ref<NSURLSessionTask> self(this);
    auto delegate = session_->delegate();
    deliver([self, delegate, error, response, body = std::move(body)] {
        if (self->completion_) {
            // On error the handler gets no data but whatever response had arrived; a timeout after
            // the headers gives a null body, that response, and NSURLErrorTimedOut.
            self->completion_(error ? nullptr : NSData::make(body), response, error);
        } else {
            const auto selector = objc::sel("URLSession:task:didCompleteWithError:");
            if (objc::respondsToSelector(delegate, selector))
                objc::send<void(objc::id, objc::id, objc::id)>(delegate, selector, self->session_.get(),
                                                               self.get(), error.get());
        }
        // The session is told after the handler or delegate has run, on the same queue.
        self->session_->taskCompleted(self.get());
    });
}

void NSURLSessionTask::cancel() {
    // Set first so queued delegate work is skipped; complete then does nothing if the task had
    // already completed.
    stopped_ = true;
    complete(network::urlError(NSURLErrorCancelled));
}

namespace {
// Building the data-task class also builds NSURLSessionTask's, so both are registered during
// static initialization rather than on first use.
[[maybe_unused]] const objc::Class registered = NSURLSessionDataTask::staticClass();
}  // namespace
