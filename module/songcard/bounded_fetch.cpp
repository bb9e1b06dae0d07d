/*
 * Runs one URL load through its own session, whose delegate gathers the body, cancels the task
 * once the body would pass kLargestBody, follows or refuses redirects, and reports once when the
 * task completes. startBoundedFetch makes a fresh delegate and session for each request and
 * returns the running task. fetchBounded wraps it: it blocks its caller on a semaphore until the
 * callback fires or kHelperWait passes, and a shared handover carries the result between the two
 * threads.
 */
#include "module/songcard/bounded_fetch.h"

#include <memory>
#include <mutex>

#include "platform/dispatch/semaphore.h"
#include "platform/foundation/nsblock.h"

namespace zn::songcard {
namespace {

// Gathers one load's answer up to the size and hands it over when the load ends.
class FetchDelegate : public objc::Object {
public:
    // Registered once under its runtime name, with the four session-delegate selectors mapped to
    // the static functions below.
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<FetchDelegate>("CSSongCoverFetchDelegate", objc::rootClass())
                .method("URLSession:dataTask:didReceiveResponse:completionHandler:", didReceiveResponse)
                .method("URLSession:dataTask:didReceiveData:", didReceiveData)
                .method("URLSession:task:willPerformHTTPRedirection:newRequest:completionHandler:",
                        willRedirect)
                .method("URLSession:task:didCompleteWithError:", didComplete)
                .get();
        return cls;
    }

    bool followRedirects = false;
    FetchDone done;

private:
    // self is always the FetchDelegate made in startBoundedFetch, so the static cast recovers the
    // C++ fields.
    static FetchDelegate& of(objc::Object* self) { return *static_cast<FetchDelegate*>(self); }

    static void didReceiveResponse(objc::Object* self, objc::SEL, objc::Object*, objc::Object*,
                                   objc::Object* response, objc::Object* handler) {
        of(self).answer_.response = objc::cast<NSHTTPURLResponse>(response);
        // The handler is answered every time, because the task waits on it before any data
        // arrives.
        invokeBlock(handler, 1L);
    }
    static void didReceiveData(objc::Object* self, objc::SEL, objc::Object*, objc::Object* task,
                               objc::Object* data) {
        auto& delegate = of(self);
        auto* bytes = objc::cast<NSData>(data);
        // Example: with 8 MiB less 10 bytes gathered, a 20-byte chunk fails the test. That chunk
        // is dropped and the task is cancelled, and tooLarge_ makes completion report nothing even
        // if no error arrives.
        if (delegate.answer_.body.size() + bytes->length() > kLargestBody) {
            delegate.tooLarge_ = true;
            static_cast<NSURLSessionTask*>(task)->cancel();
            return;
        }
        delegate.answer_.body += bytes->view();
    }
    // Refused, the redirect's own answer, with its Location, ends the load.
    static void willRedirect(objc::Object* self, objc::SEL, objc::Object*, objc::Object*, objc::Object*,
                             objc::Object* request, objc::Object* handler) {
        invokeBlock(handler, of(self).followRedirects ? request : nullptr);
    }
    static void didComplete(objc::Object* self, objc::SEL, objc::Object*, objc::Object*,
                            objc::Object* error) {
        auto& delegate = of(self);
        // A load also reports nothing when it ends without an HTTP response, for instance when the
        // task was cancelled.
        const bool answered = !error && !delegate.tooLarge_ && delegate.answer_.response;
        // The exchange makes done run at most once and releases whatever it captured straight
        // after.
        if (auto done = std::exchange(delegate.done, nullptr))
            done(answered ? std::optional(std::move(delegate.answer_)) : std::nullopt);
    }

    // Touched only on the session's serial queue.
    FetchedAnswer answer_;
    bool tooLarge_ = false;
};

}  // namespace

objc::Ref<NSURLSessionDataTask> startBoundedFetch(NSURLRequest* request,
                                                  NSURLSessionConfiguration* configuration,
                                                  bool followRedirects, FetchDone done) {
    auto delegate = objc::make<FetchDelegate>(FetchDelegate::staticClass());
    delegate->followRedirects = followRedirects;
    delegate->done = std::move(done);
    // The session keeps its delegate until it is invalidated. finishTasksAndInvalidate, called
    // after resume, lets the task end and then lets session and delegate go, so the caller needs
    // to hold only the task.
    auto session = NSURLSession::make(configuration, delegate);
    auto task = session->dataTask(request);
    task->resume();
    session->finishTasksAndInvalidate();
    return task;
}

std::optional<FetchedAnswer> fetchBounded(NSURLRequest* request, NSURLSessionConfiguration* configuration) {
    struct Handover {
        dispatch::Semaphore ended;
        std::mutex mutex;
        std::optional<FetchedAnswer> answer;
    };
    // Shared ownership keeps the handover alive for a callback that arrives after a timeout has
    // already returned.
    auto handover = std::make_shared<Handover>();
    auto task =
        startBoundedFetch(request, configuration, false, [handover](std::optional<FetchedAnswer> answer) {
            {
                std::lock_guard lock(handover->mutex);
                handover->answer = std::move(answer);
            }
            handover->ended.signal();
        });
    // On timeout the task is cancelled. Its late callback still writes into the handover, but
    // nobody reads it.
    if (!handover->ended.wait(kHelperWait)) {
        task->cancel();
        return std::nullopt;
    }
    // This lock pairs with the callback's lock, because the callback runs on the session's queue.
    std::lock_guard lock(handover->mutex);
    return std::move(handover->answer);
}

}  // namespace zn::songcard
