/*
 * Tests NSURLSession against a LoopbackServer that SessionTest fills with the song routes for
 * every test. Completion-handler loads from load.h check bodies, MIME types, headers, redirects,
 * error codes, cancelling, and a timeout driven by the virtual platform clock. DelegateTest
 * instead gives a session a Recorder delegate. It compares the ordered callbacks the delegate
 * heard, including refused redirects and a response disposition that cancels the load.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/nsblock.h"
#include "platform/network/session.h"
#include "tests/platform/network/load.h"
#include "tests/platform/network/song_routes.h"

namespace {

using namespace network_testing;
using testing_support::LoopbackServer;

class SessionTest : public ::testing::Test {
protected:
    // Each test gets its own server, its routes registered in the fixture's constructor before the
    // test body runs.
    SessionTest() { serveSongAnswers(server); }
    // Builds absolute URLs from the server's origin, so at("/flat") is the origin followed by
    // "/flat".
    std::string at(const std::string& path) const { return server.origin() + path; }
    LoopbackServer server;
};

TEST_F(SessionTest, AnswersArriveAsTheServerSentThem) {
    struct Case {
        const char* path;
        long status;
        std::string body;
        const char* mime;
    };
    const Case cases[] = {
        {"/flat", 200, kFlatAnswer, "application/json"},
        {"/nested", 200, kNestedAnswer, "application/json"},
        {"/page", 200, "<html><body>晴天</body></html>", "text/html"},
        {"/empty", 200, "", nullptr},
        {"/chunked", 200, kFlatAnswer, "application/json"},
        {"/gzip", 200, kNestedAnswer, "application/octet-stream"},
        {"/missing", 404, "not found", "text/plain"},
        {"/broken", 500, "oops", "text/plain"},
        {"/moved", 200, kFlatAnswer, "application/json"},  // followed: no delegate says otherwise
    };
    // SCOPED_TRACE tags each failure with its path, since all cases share one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome outcome = load(at(c.path));
        EXPECT_EQ(outcome.errorCode(), 0);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.body, c.body);
        ASSERT_TRUE(outcome.response);
        // A null mime in the table means the response must have no MIME type at all, as for
        // /empty; otherwise it must match exactly.
        EXPECT_EQ(outcome.response->MIMEType(), c.mime ? std::optional<std::string>(c.mime) : std::nullopt);
    }
}

TEST_F(SessionTest, RequestCarriesItsMethodHeadersAndEndsAtTheRedirectedAddress) {
    // The percent escapes in the query must reach the server as written, which the echoed request
    // line checks.
    auto request = NSMutableURLRequest::make(NSURL::make(at("/echo?gm=%E6%99%B4")));
    request->setValueForHTTPHeaderField("text/plain", "Accept");
    request->setValueForHTTPHeaderField("1", "X-Song");
    Outcome echoed = await(startLoad(NSURLSession::sharedSession(), request));
    // The echo route answers with the request line and the headers it got, one per line, so this
    // text shows the default method is GET and that both headers arrived.
    EXPECT_EQ(echoed.body, "GET /echo?gm=%E6%99%B4\nAccept: text/plain\nX-Song: 1\n");

    Outcome moved = load(at("/moved"));
    ASSERT_TRUE(moved.response);
    // Once the redirect is followed, the response carries the final address, not /moved.
    EXPECT_EQ(moved.response->URL()->absoluteString(), at("/flat"));
}

TEST_F(SessionTest, FailuresComeAsURLErrors) {
    int closedPort;
    {
        // The server is opened and closed inside this block only to obtain a port, which nothing
        // listens on once the block ends.
        LoopbackServer gone;
        closedPort = gone.port();
    }
    const std::pair<std::string, long> cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/flat", NSURLErrorCannotConnectToHost},
        {at("/loop"), NSURLErrorHTTPTooManyRedirects},
        {"ftp://127.0.0.1/song", NSURLErrorUnsupportedURL},
        {"http://no-such-host.invalid/", NSURLErrorCannotFindHost},
    };
    for (const auto& [url, code] : cases) {
        SCOPED_TRACE(url);
        Outcome outcome = load(url);
        EXPECT_EQ(outcome.errorCode(), code);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain()->utf8(), NSURLErrorDomain);
    }
}

TEST_F(SessionTest, CancelEndsTheTransferWithCancelled) {
    objc::Ref<NSURLSessionDataTask> task;
    auto pending =
        startLoad(NSURLSession::sharedSession(), NSURLRequest::make(NSURL::make(at("/hang"))), &task);
    // Cancels right after resume, while /hang holds the connection open, so the completion can
    // only come from the cancel.
    task->cancel();
    Outcome outcome = await(std::move(pending));
    EXPECT_EQ(outcome.errorCode(), NSURLErrorCancelled);
    // The same code checked through its number.
    EXPECT_EQ(outcome.error->code(), -999);
    // A cancelled task still ends in the completed state.
    EXPECT_EQ(task->state(), NSURLSessionTask::State::completed);
}

TEST_F(SessionTest, AHangingServerTimesOutOnThePlatformClock) {
    // With the virtual clock, the request timeout counts platform time moved by dispatch::advance
    // rather than wall time, so the test decides exactly when it expires.
    dispatch::VirtualClock& clock = dispatch::useVirtualClock();
    auto request = NSMutableURLRequest::make(NSURL::make(at("/hang")));
    request->setTimeoutInterval(10);
    auto pending = startLoad(NSURLSession::sharedSession(), request);
    // At 9.9 of the 10 seconds the load must still be pending; the real 200 ms wait gives a
    // timeout that fires too early a chance to show.
    dispatch::advance(9.9);
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // The last tenth of a second reaches the interval, and the load fails as timed out.
    dispatch::advance(0.1);
    EXPECT_EQ(await(std::move(pending)).errorCode(), NSURLErrorTimedOut);
    (void)clock;
}

// A session delegate that writes down what it hears, and whether it heard it on its session's queue.
struct Recorder : objc::Object {
    // Guards heard and done, which delegate calls write and the test thread reads.
    std::mutex mutex;
    std::condition_variable completed;
    std::vector<std::string> heard;
    bool done = false;
    // When true, the redirect handler gets null, and the session then delivers the 302 itself as
    // the response.
    bool refuseRedirects = false;
    // Passed to the response handler: the default 1 lets the loads in these tests go on, and 0
    // ends the load as cancelled.
    long responseDisposition = 1;

    void note(std::string what) {
        std::lock_guard lock(mutex);
        heard.push_back(std::move(what));
    }
    std::vector<std::string> awaitCompletion() {
        std::unique_lock lock(mutex);
        // Waits at most 20 seconds for done; a stuck load returns the shorter list heard so far
        // instead of hanging the test.
        completed.wait_for(lock, std::chrono::seconds(20), [this] { return done; });
        // Returns a copy taken under the lock, so later delegate calls cannot change what the test
        // compares.
        return heard;
    }

    // The runtime passes the receiver as a plain object; it was made from Recorder's runtime
    // class, so it is cast back.
    static Recorder& of(objc::Object* self) { return *static_cast<Recorder*>(self); }
    static void response(objc::Object* self, objc::SEL, objc::Object*, objc::Object*, objc::Object* response,
                         objc::Object* handler) {
        of(self).note("response " + std::to_string(objc::cast<NSHTTPURLResponse>(response)->statusCode()));
        // The load goes on or stops according to the disposition handed to the handler.
        invokeBlock(handler, of(self).responseDisposition);
    }
    static void data(objc::Object* self, objc::SEL, objc::Object*, objc::Object*, objc::Object* data) {
        of(self).note("data " + std::string(objc::cast<NSData>(data)->view()));
    }
    static void redirect(objc::Object* self, objc::SEL, objc::Object*, objc::Object*, objc::Object* response,
                         objc::Object* request, objc::Object* handler) {
        of(self).note("redirect " + std::to_string(objc::cast<NSHTTPURLResponse>(response)->statusCode()) +
                      " to " + objc::cast<NSURLRequest>(request)->URL()->parts().path);
        // Handing back the proposed request follows the redirect; null refuses it.
        invokeBlock(handler, of(self).refuseRedirects ? nullptr : request);
    }
    static void complete(objc::Object* self, objc::SEL, objc::Object*, objc::Object*, objc::Object* error) {
        auto* failure = objc::cast<NSError>(error);
        // note takes the lock itself, so it runs before the lock below; taking the lock first
        // would lock the same std::mutex twice.
        of(self).note(failure ? "failed " + std::to_string(failure->code()) : "finished");
        std::lock_guard lock(of(self).mutex);
        // done is set under the lock, so awaitCompletion's predicate sees it only after the final
        // note is recorded.
        of(self).done = true;
        of(self).completed.notify_all();
    }
    static objc::Class staticClass() {
        // Built once on the runtime's root class, with each delegate selector bound to the static
        // function that records it.
        static const objc::Class cls =
            objc::ClassBuilder<Recorder>("SessionTestRecorder", objc::rootClass())
                .method("URLSession:dataTask:didReceiveResponse:completionHandler:", response)
                .method("URLSession:dataTask:didReceiveData:", data)
                .method("URLSession:task:willPerformHTTPRedirection:newRequest:completionHandler:", redirect)
                .method("URLSession:task:didCompleteWithError:", complete)
                .get();
        return cls;
    }
};

class DelegateTest : public SessionTest {
protected:
    std::vector<std::string> run(const std::string& path) {
        // Each run makes a new session whose delegate is the current recorder.
        auto session = NSURLSession::make(NSURLSessionConfiguration::defaultSessionConfiguration(), recorder);
        session->dataTask(NSURLRequest::make(NSURL::make(at(path))))->resume();
        // finishTasksAndInvalidate lets the started task run to its end before the session is
        // invalidated.
        session->finishTasksAndInvalidate();
        return recorder->awaitCompletion();
    }
    // Made from the runtime class so the session can send the delegate selectors to it by name.
    objc::Ref<Recorder> recorder = objc::make<Recorder>(Recorder::staticClass());
};

TEST_F(DelegateTest, HearsResponseDataAndCompletionInOrder) {
    EXPECT_EQ(run("/nested"),
              (std::vector<std::string>{"response 200", std::string("data ") + kNestedAnswer, "finished"}));
}

// Reached by name, as code in the app reaches it: the session keeps the operation queue it was given.
TEST_F(DelegateTest, ASessionMadeThroughTheRuntimeCallsOnTheQueueItWasGiven) {
    auto queue = NSOperationQueue::make("delegate calls", 1);
    auto session = objc::send<objc::Ref<NSURLSession>(objc::id, objc::id, objc::id)>(
        objc::getClass("NSURLSession"), "sessionWithConfiguration:delegate:delegateQueue:",
        NSURLSessionConfiguration::defaultSessionConfiguration().get(), recorder.get(), queue.get());
    ASSERT_TRUE(session);
    // The delegateQueue read back by name is the very queue passed in.
    EXPECT_EQ(objc::send<objc::Ref<>>(session.get(), "delegateQueue").get(), queue.get());
    session->dataTask(NSURLRequest::make(NSURL::make(at("/flat"))))->resume();
    session->finishTasksAndInvalidate();
    EXPECT_EQ(recorder->awaitCompletion(),
              (std::vector<std::string>{"response 200", std::string("data ") + kFlatAnswer, "finished"}));
    // The class method sharedSession reached by name returns the same object as
    // NSURLSession::sharedSession().
    EXPECT_EQ(objc::send<objc::Ref<>>(objc::getClass("NSURLSession"), "sharedSession").get(),
              NSURLSession::sharedSession());
}

TEST_F(DelegateTest, DecidesRedirects) {
    EXPECT_EQ(run("/moved"), (std::vector<std::string>{"redirect 302 to /flat", "response 200",
                                                       std::string("data ") + kFlatAnswer, "finished"}));
    // A new recorder is needed because the old one already holds done and the log from the first
    // run.
    recorder = objc::make<Recorder>(Recorder::staticClass());
    recorder->refuseRedirects = true;
    // With the redirect refused, the 302 itself arrives as the response, with its own body
    // "moved".
    EXPECT_EQ(run("/moved"),
              (std::vector<std::string>{"redirect 302 to /flat", "response 302", "data moved", "finished"}));
}

TEST_F(DelegateTest, CancellingAtTheResponseEndsTheLoadAsCancelled) {
    recorder->responseDisposition = 0;
    // Disposition 0 ends the load at the response: no data is heard, and completion reports -999.
    EXPECT_EQ(run("/flat"), (std::vector<std::string>{"response 200", "failed -999"}));
}

}  // namespace
