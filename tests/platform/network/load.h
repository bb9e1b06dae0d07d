/*
 * Bridges a session's completion handler to the test thread through a shared promise and its
 * future. startLoad begins a load and can hand out the task so a test may cancel it. await blocks
 * until the outcome arrives, or gives up after 20 seconds. load chains both to fetch a URL string
 * with a plain request.
 */
#pragma once
// Running a data task to its end and reading what its completion handler got.
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>

#include "platform/network/session.h"

namespace network_testing {

struct Outcome {
    long status = 0;  // 0: no response
    std::string body;
    objc::Ref<NSHTTPURLResponse> response;
    objc::Ref<NSError> error;
    // Gives 0 when there is no error, so a successful load can be checked with a single
    // comparison.
    long errorCode() const { return error ? error->code() : 0; }
};

inline std::future<Outcome> startLoad(NSURLSession* session, NSURLRequest* request,
                                      objc::Ref<NSURLSessionDataTask>* started = nullptr) {
    // The promise is shared with the completion handler so it stays alive when the handler runs
    // after startLoad has returned.
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto task = session->dataTask(
        request,
        [promise](objc::Ref<NSData> data, objc::Ref<NSHTTPURLResponse> response, objc::Ref<NSError> error) {
            Outcome outcome{response ? response->statusCode() : 0,
                            data ? std::string(data->view()) : std::string(), response, error};
            promise->set_value(std::move(outcome));
        });
    task->resume();
    // The task is handed out only after resume, so a caller that cancels it cancels a load already
    // under way.
    if (started) *started = task;
    return promise->get_future();
}

inline Outcome await(std::future<Outcome> future) {
    // A load that has not ended within 20 seconds becomes an exception instead of blocking the
    // test forever.
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        throw std::runtime_error("the load did not end");
    return future.get();
}

inline Outcome load(std::string_view url, NSURLSession* session = NSURLSession::sharedSession()) {
    auto address = NSURL::make(url);
    // NSURL::make gives null for a string it cannot parse, which is reported here rather than
    // passed on to the session.
    if (!address) throw std::invalid_argument("not a URL");
    return await(startLoad(session, NSURLRequest::make(address)));
}

}  // namespace network_testing
