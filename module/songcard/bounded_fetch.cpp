#include "module/songcard/bounded_fetch.h"

#include <mutex>

#include "platform/dispatch/semaphore.h"
#include "platform/foundation/nsblock.h"
#include "platform/network/url_error.h"

namespace zn::songcard {
namespace {

// Gathers one load's answer and signals when it ended.
class FetchDelegate : public objc::Object {
public:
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

    dispatch::Semaphore ended;
    std::mutex mutex;
    FetchedAnswer answer;
    bool succeeded = false;

private:
    static FetchDelegate& of(objc::Object* self) { return *static_cast<FetchDelegate*>(self); }

    static void didReceiveResponse(objc::Object* self, objc::SEL, objc::Object*, objc::Object*,
                                   objc::Object* response, objc::Object* handler) {
        {
            std::lock_guard lock(of(self).mutex);
            of(self).answer.response = objc::cast<NSHTTPURLResponse>(response);
        }
        invokeBlock(handler, 1L);
    }
    static void didReceiveData(objc::Object* self, objc::SEL, objc::Object*, objc::Object* task,
                               objc::Object* data) {
        auto& delegate = of(self);
        std::lock_guard lock(delegate.mutex);
        auto* bytes = objc::cast<NSData>(data);
        if (delegate.answer.body.size() + bytes->length() > kLargestBody) {
            static_cast<NSURLSessionTask*>(task)->cancel();
            return;
        }
        delegate.answer.body += bytes->view();
    }
    // Refused: the redirect's own answer, with its Location, ends the load.
    static void willRedirect(objc::Object*, objc::SEL, objc::Object*, objc::Object*, objc::Object*,
                             objc::Object*, objc::Object* handler) {
        invokeBlock(handler, static_cast<objc::Object*>(nullptr));
    }
    static void didComplete(objc::Object* self, objc::SEL, objc::Object*, objc::Object*,
                            objc::Object* error) {
        auto& delegate = of(self);
        {
            std::lock_guard lock(delegate.mutex);
            delegate.succeeded = error == nullptr && delegate.answer.response;
        }
        delegate.ended.signal();
    }
};

}  // namespace

std::optional<FetchedAnswer> fetchBounded(NSURLRequest* request, NSURLSessionConfiguration* configuration) {
    auto delegate = objc::make<FetchDelegate>(FetchDelegate::staticClass());
    auto session = NSURLSession::make(configuration, delegate);
    auto task = session->dataTask(request);
    task->resume();
    session->finishTasksAndInvalidate();
    if (!delegate->ended.wait(kHelperWait)) {
        task->cancel();
        return std::nullopt;
    }
    std::lock_guard lock(delegate->mutex);
    if (!delegate->succeeded) return std::nullopt;
    return std::move(delegate->answer);
}

}  // namespace zn::songcard
